// The panel's Apply Global takes the very path of `trvxnml convert`: a global
// launch of the TRVXnml process reads the launched instance's parameters
// into a new instance that runs globally (RunGlobally), so both give the
// same files and console text.
#ifndef TRVX_HOSTAPP_TRVXNML_GLOBALLAUNCH_H
#define TRVX_HOSTAPP_TRVXNML_GLOBALLAUNCH_H

#include <optional>
#include <string>

namespace hostapp {

// Installs the launch for the TRVXnml process (InstallGlobalLaunchHandler,
// loader/ProcessServices.h). A run that does not succeed writes its message,
// if any, as an error line on the console and sets the host's last error
// "Global/LaunchProcessInstance: " and the message ("the execution failed"
// when the module has said it all). Call at start-up.
void InstallTrvxnmlGlobalLaunch();

// The output file the latest of these launches that converted `target` (a
// row's target path, or another name of the same file) wrote for it; none
// when no launch has. The file may have gone since. Not thread-safe: call
// on the thread that launches.
std::optional<std::u16string> LastOutputOf(const std::u16string& target);

}  // namespace hostapp

#endif
