/*
 * Validates and runs a process's global execution through the module's routine pointers.
 * ExecuteGlobal validates first, then calls the optional pre routine, the execute routine and the
 * optional post routine. It folds each stage into a Refused, NotStarted, Succeeded or Failed
 * outcome.
 */
#include "hostapp/loader/GlobalExecution.h"

#include <vector>

namespace hostapp {

namespace {

// Size, in char16_t units, of the buffer the validation routine writes its reason into.
constexpr uint32_t kReasonCapacity = 1024;

std::u16string NotGlobal(const ProcessDefinition& process) {
  // Each narrow char of the id is widened to one char16_t.
  std::u16string id(process.id.begin(), process.id.end());
  return id + u" cannot be executed in the global context.";
}

}  // namespace

bool ValidateGlobalExecution(const ProcessDefinition& process, api_handle instance,
                             std::u16string& reason) {
  // Cleared so that an accepted validation leaves the reason empty.
  reason.clear();
  auto execute = process.routines.globalExecution;
  auto validate = process.routines.globalExecutionValidation;
  if (execute == nullptr || validate == nullptr) {
    reason = NotGlobal(process);
    return false;
  }
  std::vector<char16_t> buffer(kReasonCapacity, u'\0');
  // A nonzero result means accepted, and the buffer is then ignored.
  if (validate(instance, buffer.data(), kReasonCapacity) != 0) return true;
  // Forcing a terminator at the end limits the reason to at most 1023 units.
  buffer.back() = u'\0';  // a module that filled the buffer without a terminator
  reason = buffer.data();
  return false;
}

GlobalExecutionResult ExecuteGlobal(const ProcessDefinition& process, api_handle instance) {
  GlobalExecutionResult result;
  if (!ValidateGlobalExecution(process, instance, result.reason)) {
    result.outcome = GlobalExecutionResult::Outcome::Refused;
    return result;
  }
  auto before = process.routines.preGlobalExecution;
  auto execute = process.routines.globalExecution;
  auto after = process.routines.postGlobalExecution;
  // A zero from the pre routine stops the run before execute, and the post routine is not called
  // in that case.
  if (before != nullptr && before(instance) == 0) {
    result.outcome = GlobalExecutionResult::Outcome::NotStarted;
    return result;
  }
  const bool ok = execute(instance) != 0;
  // The post routine runs whether execute succeeded or failed.
  if (after != nullptr) after(instance);
  result.outcome =
      ok ? GlobalExecutionResult::Outcome::Succeeded : GlobalExecutionResult::Outcome::Failed;
  return result;
}

}  // namespace hostapp
