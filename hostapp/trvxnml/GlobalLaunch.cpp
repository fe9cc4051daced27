#include "hostapp/trvxnml/GlobalLaunch.h"

#include <string>

#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ProcessServices.h"
#include "hostapp/services/HostErrors.h"

namespace hostapp {

namespace {

GlobalRunResult Run(const GlobalLaunchWatch& watch, const ProcessDefinition& process,
                    api_handle instance) {
  InstanceParameters parameters;
  try {
    parameters = ReadInstanceParameters(process, instance);
  } catch (const ProcessInstanceError& e) {
    GlobalRunResult result;
    result.outcome = GlobalRunResult::Outcome::Unusable;
    result.message = e.what();
    return result;
  }
  ConversionTally tally(parameters);
  if (watch.started) watch.started(parameters, tally);
  GlobalRunResult result = RunGlobally(process, parameters, &tally);
  if (watch.finished) watch.finished(result);
  return result;
}

bool LaunchGlobally(const GlobalLaunchWatch& watch, const ProcessDefinition& process,
                    api_handle instance) {
  const GlobalRunResult result = Run(watch, process, instance);
  if (result.Succeeded()) return true;
  // Nobody else shows why when the module launches its own instance.
  if (!result.message.empty()) HostConsole::Instance().WriteError(Utf8ToUtf16(result.message));
  std::string why = result.message;
  if (why.empty()) why = result.cancelled ? "the execution was cancelled" : "the execution failed";
  SetHostError(kHostErrorState, "Global/LaunchProcessInstance: " + why);
  return false;
}

}  // namespace

void InstallTrvxnmlGlobalLaunch(GlobalLaunchWatch watch) {
  InstallGlobalLaunchHandler(kTRVXnmlProcessId,
                             [watch = std::move(watch)](const ProcessDefinition& process,
                                                        api_handle instance) {
                               return LaunchGlobally(watch, process, instance);
                             });
}

}  // namespace hostapp
