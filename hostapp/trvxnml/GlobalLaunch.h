// The panel's Apply Global takes the very path of `trvxnml convert`: a global
// launch of the TRVXnml process reads the launched instance's parameters,
// leaves out the rows the pre-run check refuses (RunCheck.h) and runs the
// rest in a new instance (RunPrepared), so both give the same files and
// console text.
#ifndef TRVX_HOSTAPP_TRVXNML_GLOBALLAUNCH_H
#define TRVX_HOSTAPP_TRVXNML_GLOBALLAUNCH_H

#include <functional>
#include <optional>
#include <string>

#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/GlobalRun.h"
#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp {

// What a program learns about each launched run, on the launching thread:
// `started` right before the execution, with the run's parameters and the
// tally its console lines feed (both live until `finished` returns), so that
// it can show progress, cancel the run or clean up after an interruption;
// `finished` with the result once the execution is over. Either may be null.
struct GlobalLaunchWatch {
  std::function<void(const InstanceParameters& parameters, ConversionTally& tally)> started;
  std::function<void(const GlobalRunResult& result)> finished;
};

// Installs the launch for the TRVXnml process (InstallGlobalLaunchHandler,
// loader/ProcessServices.h). Each row left out is a red console line
// "*** Error: TARGET: CAUSE; skipped" before the run; the raw console log
// counts among the run's inputs, and a log that is itself an input is closed
// and the run refused. A run that does not succeed writes its message,
// if any, as an error line on the console and sets the host's last error
// "Global/LaunchProcessInstance: " and the message ("the execution failed"
// when the module has said it all). Call at start-up.
void InstallTrvxnmlGlobalLaunch(GlobalLaunchWatch watch = {});

// The output file the latest of these launches that converted `target` (a
// row's target path, or another name of the same file) wrote for it; none
// when no launch has. The file may have gone since. Not thread-safe: call
// on the thread that launches.
std::optional<std::u16string> LastOutputOf(const std::u16string& target);

}  // namespace hostapp

#endif
