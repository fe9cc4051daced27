/*
 * Loads a module, creates an instance of the process kTRVXnmlProcessId, writes the parameters and
 * runs it globally. Each failing stage becomes a GlobalRunResult outcome with a message.
 * ExitStatus maps outcomes to exit codes: 0 for success, 1 when the module refused or failed, and
 * 2 when the module could not be loaded or the instance could not be used.
 */
#include "hostapp/loader/GlobalRun.h"

#include <memory>

#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ProcessInstance.h"
#include "hostapp/services/TextConversion.h"

namespace hostapp {

int GlobalRunResult::ExitStatus() const {
  switch (outcome) {
    case Outcome::Succeeded: return 0;
    case Outcome::Refused:
    case Outcome::Failed: return 1;
    case Outcome::Unusable:
    case Outcome::NotLoaded: return 2;
  }
  // Reached only for a value outside the listed enumerators.
  return 2;
}

GlobalRunResult RunGlobally(const LoadedModule& module, const InstanceParameters& parameters) {
  GlobalRunResult result;
  // A ProcessInstanceError from the process lookup, instance creation or parameter writing makes
  // the run Unusable, carrying the error's text.
  try {
    ProcessInstance instance = ProcessInstance::Create(module.Process(kTRVXnmlProcessId));
    WriteInstanceParameters(instance, parameters);
    const GlobalExecutionResult execution = instance.ExecuteGlobal();
    switch (execution.outcome) {
      case GlobalExecutionResult::Outcome::Succeeded:
        result.outcome = GlobalRunResult::Outcome::Succeeded;
        break;
      case GlobalExecutionResult::Outcome::Refused:
        result.outcome = GlobalRunResult::Outcome::Refused;
        // An empty reason is replaced with a generic message.
        result.message =
            execution.reason.empty() ? "execution refused" : Utf16ToUtf8(execution.reason);
        break;
      case GlobalExecutionResult::Outcome::NotStarted:
      case GlobalExecutionResult::Outcome::Failed:
        // The module has reported why on its console.
        result.outcome = GlobalRunResult::Outcome::Failed;
        break;
    }
  } catch (const ProcessInstanceError& e) {
    result.outcome = GlobalRunResult::Outcome::Unusable;
    result.message = e.what();
  }
  return result;
}

GlobalRunResult LoadAndRunGlobally(const std::string& modulePath,
                                   const InstanceParameters& parameters) {
  std::unique_ptr<LoadedModule> module;
  try {
    module = LoadedModule::Load(modulePath);
  } catch (const ModuleLoadError& e) {
    GlobalRunResult result;
    result.outcome = GlobalRunResult::Outcome::NotLoaded;
    result.message = e.what();
    return result;
  }
  // The instance was destroyed inside RunGlobally, so the module is unloaded only after it is
  // gone.
  GlobalRunResult result = RunGlobally(*module, parameters);
  module->Unload();
  return result;
}

}  // namespace hostapp
