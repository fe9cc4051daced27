/*
 * Implements the process-related host services that modules call with their own handles, and
 * registers them under the Global and Process groups. Each service reports failure by setting the
 * host's last error and returning 0 or null. Launch handlers installed per process id live in one
 * static map, which a global launch consults before falling back to the global execution sequence.
 */
#include "hostapp/loader/ProcessServices.h"

#include <map>
#include <string>

#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/GlobalExecution.h"
#include "hostapp/loader/ProcessCatalog.h"
#include "hostapp/services/HandleTable.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp {

namespace {

// A function-local static, so the map exists before any handler is installed, whatever the order
// of static initialisation.
std::map<std::string, GlobalLaunchHandler>& Handlers() {
  static std::map<std::string, GlobalLaunchHandler> handlers;
  return handlers;
}

// Checks run in order: a known process handle, a non-null instance, then the context. Only a
// global launch is carried out, a current-view launch is refused with its own message, and the
// flags are ignored.
api_bool LaunchProcessInstance(api_handle process, api_handle instance, int32_t context,
                               uint32_t /*flags*/) {
  const ProcessDefinition* p = ProcessCatalog::FindProcess(process);
  if (p == nullptr) {
    SetHostError(kHostErrorInvalidHandle, std::string("Unknown process handle"));
    return 0;
  }
  if (instance == nullptr) {
    SetHostError(kHostErrorInvalidArgument, std::string("Null instance handle"));
    return 0;
  }
  if (context == API_LAUNCH_CURRENT_VIEW) {
    SetHostError(kHostErrorState, std::string("This host has no image views to execute on"));
    return 0;
  }
  if (context != API_LAUNCH_GLOBAL) {
    SetHostError(kHostErrorInvalidArgument, "Unknown execution context " + std::to_string(context));
    return 0;
  }
  if (const auto handler = Handlers().find(p->id); handler != Handlers().end())
    return handler->second(*p, instance) ? 1 : 0;
  GlobalExecutionResult result = ExecuteGlobal(*p, instance);
  if (result.outcome == GlobalExecutionResult::Outcome::Refused) {
    // Nobody else shows the module's reason when the module launches itself.
    if (!result.reason.empty())
      HostConsole::Instance().WriteError(result.reason);
    // A refusal with no reason still sets an error, so the module can see why 0 came back.
    SetHostError(kHostErrorState, result.reason.empty() ? u"Execution refused" : result.reason);
  }
  return result.Succeeded() ? 1 : 0;
}

api_bool BrowseProcessDocumentation(api_handle process, uint32_t /*flags*/) {
  const ProcessDefinition* p = ProcessCatalog::FindProcess(process);
  if (p == nullptr) {
    SetHostError(kHostErrorInvalidHandle, std::string("Unknown process handle"));
    return 0;
  }
  // A known process still fails here, because there is no browser to show documentation.
  SetHostError(kHostErrorState,
               "No documentation browser: cannot show the documentation of " + p->id);
  return 0;
}

api_handle CloneProcessInstance(api_handle /*module*/, api_handle instance, uint32_t /*flags*/) {
  const ProcessDefinition* p = ProcessCatalog::ProcessOfInstance(instance);
  if (p == nullptr) {
    SetHostError(kHostErrorInvalidHandle, std::string("Unknown process instance"));
    return nullptr;
  }
  auto clone = p->routines.clonation;
  if (clone == nullptr) {
    SetHostError(kHostErrorState, "Process " + p->id + " cannot clone instances");
    return nullptr;
  }
  api_handle copy = clone(instance);
  if (copy == nullptr) {
    SetHostError(kHostErrorState, "Process " + p->id + " did not clone the instance");
    return nullptr;
  }
  // Catalogued so that later calls with the copy find its process; the cleanup below forgets it
  // again after destruction.
  ProcessCatalog::NoteInstance(copy, p);
  // The module releases the copy with "Global/DestroyObject", which hands it
  // back to the module's own destruction routine.
  auto destroy = p->routines.destruction;
  // The lambda captures the handle and the routine by value, so it does not read the process
  // definition when it runs.
  HandleTable::Add(copy, HandleKind::ProcessInstance, [copy, destroy] {
    if (destroy != nullptr) destroy(copy);
    ProcessCatalog::ForgetInstance(copy);
  });
  return copy;
}

}  // namespace

// A handler replaces any earlier one for the same id; an empty handler removes the entry.
void InstallGlobalLaunchHandler(const std::string& processId, GlobalLaunchHandler handler) {
  if (handler)
    Handlers()[processId] = std::move(handler);
  else
    Handlers().erase(processId);
}

void RegisterProcessServices(ServiceRegistry& registry) {
  HOSTAPP_REGISTER(registry, Global, BrowseProcessDocumentation, BrowseProcessDocumentation);
  HOSTAPP_REGISTER(registry, Global, LaunchProcessInstance, LaunchProcessInstance);
  HOSTAPP_REGISTER(registry, Process, CloneProcessInstance, CloneProcessInstance);
}

}  // namespace hostapp
