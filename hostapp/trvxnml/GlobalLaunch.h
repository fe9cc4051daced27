// The panel's Apply Global takes the very path of `trvxnml convert`: a global
// launch of the TRVXnml process reads the launched instance's parameters,
// checks its rows (PrepareRun) and runs those that pass in a new instance
// (RunPrepared), so both give the same files and console text.
#ifndef TRVX_HOSTAPP_TRVXNML_GLOBALLAUNCH_H
#define TRVX_HOSTAPP_TRVXNML_GLOBALLAUNCH_H

namespace hostapp {

// Installs the launch for the TRVXnml process (InstallGlobalLaunchHandler,
// loader/ProcessServices.h). Each row left out is a red console line
// "*** Error: TARGET: CAUSE; skipped" before the run; the raw console log
// counts among the run's inputs, and a log that is itself an input is closed
// and the run refused. A run that does not succeed writes its message,
// if any, as an error line on the console and sets the host's last error
// "Global/LaunchProcessInstance: " and the message ("the execution failed"
// when the module has said it all). Call at start-up.
void InstallTrvxnmlGlobalLaunch();

}  // namespace hostapp

#endif
