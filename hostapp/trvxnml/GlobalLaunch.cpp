#include "hostapp/trvxnml/GlobalLaunch.h"

#include <string>

#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ProcessServices.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/trvxnml/GlobalRun.h"
#include "hostapp/trvxnml/InstanceParameters.h"
#include "hostapp/trvxnml/RunCheck.h"

namespace hostapp {

namespace {

bool LaunchGlobally(const ProcessDefinition& process, api_handle instance) {
  GlobalRunResult result;
  HostConsole& console = HostConsole::Instance();
  try {
    const PreparedRun run = PrepareRun(ReadInstanceParameters(process, instance),
                                       RunFiles{.consoleLog = console.RawLogPath()});
    // A log that is an input of the run takes nothing more, not even why.
    if (!run.refusal.empty()) console.CloseRawLog();
    // The host's own word on the rows it keeps from the module.
    for (const SkippedRow& row : run.skipped)
      console.WriteError(Utf8ToUtf16("*** Error: " + row.Line()));
    result = RunPrepared(process, run);
  } catch (const ProcessInstanceError& e) {
    result.outcome = GlobalRunResult::Outcome::Unusable;
    result.message = e.what();
  }
  if (result.Succeeded()) return true;
  // Nobody else shows why when the module launches its own instance.
  if (!result.message.empty()) console.WriteError(Utf8ToUtf16(result.message));
  SetHostError(kHostErrorState, "Global/LaunchProcessInstance: " +
                                    (result.message.empty() ? std::string("the execution failed")
                                                            : result.message));
  return false;
}

}  // namespace

void InstallTrvxnmlGlobalLaunch() {
  InstallGlobalLaunchHandler(kTRVXnmlProcessId, &LaunchGlobally);
}

}  // namespace hostapp
