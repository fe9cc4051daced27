/*
 * Routes the host's global launch of the TRVXnml process through the same prepared run as the
 * command line: read the instance's parameters, check the rows, run the rows that pass under a
 * tally, then remember for each converted target the output it produced. The watch callbacks
 * bracket the execution, and LastOutputOf reads the remembered outputs afterwards on the launching
 * thread.
 */
#include "hostapp/trvxnml/GlobalLaunch.h"

#include <map>
#include <string>

#include "hostapp/base/FileId.h"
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

// Target path -> the output its latest converting launch wrote.
std::map<std::u16string, std::u16string>& LastOutputs() {
  // Lives for the whole process; a later launch overwrites a target's entry, and nothing removes
  // entries.
  static std::map<std::u16string, std::u16string> outputs;
  return outputs;
}

GlobalRunResult Run(const GlobalLaunchWatch& watch, const ProcessDefinition& process,
                    api_handle instance) {
  HostConsole& console = HostConsole::Instance();
  PreparedRun run;
  // Only a ProcessInstanceError while reading or checking becomes Unusable; this early return
  // calls neither watch callback.
  try {
    run = PrepareRun(ReadInstanceParameters(process, instance),
                     RunFiles{.consoleLog = console.RawLogPath()});
  } catch (const ProcessInstanceError& e) {
    GlobalRunResult result;
    result.outcome = GlobalRunResult::Outcome::Unusable;
    result.message = e.what();
    return result;
  }
  // A log that is an input of the run takes nothing more, not even why.
  if (!run.refusal.empty()) console.CloseRawLog();
  // The host's own word on the rows it keeps from the module.
  for (const SkippedRow& row : run.skipped)
    console.WriteError(Utf8ToUtf16("*** Error: " + row.Line()));
  // Made for run.runnable, the rows that passed, as RunPrepared requires; the Output row indices
  // below therefore index runnable.targetItems, not the instance's original rows.
  ConversionTally tally(run.runnable);
  if (watch.started) watch.started(run.runnable, tally);
  GlobalRunResult result = RunPrepared(process, run, &tally);
  // Runs that never executed record nothing, and the newest target counts only on success or after
  // a cancel refusal.
  if (result.Ran())
    for (const ConversionTally::Output& o : tally.Outputs(result.Succeeded()))
      LastOutputs()[run.runnable.targetItems[o.row].first] = o.path;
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
  // A cancel leaves the message empty, so it is told apart from a plain failure here.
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

std::optional<std::u16string> LastOutputOf(const std::u16string& target) {
  const auto& outputs = LastOutputs();
  // The exact row path is tried first, without touching the filesystem.
  if (auto it = outputs.find(target); it != outputs.end()) return it->second;
  // Another name of a row's target: the same file.
  const std::optional<FileId> file = FileIdOf(Utf16ToUtf8(target));
  if (!file) return std::nullopt;
  // Every stored target is resolved again on each call; the first match in key order wins when two
  // stored names reach the same file.
  for (const auto& [row, output] : outputs)
    if (FileIdOf(Utf16ToUtf8(row)) == file) return output;
  return std::nullopt;
}

}  // namespace hostapp
