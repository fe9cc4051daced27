// The raw console log of the TRVXnml programs (`trvxnml convert
// --console-log`, `trvxnml panel --console-log`): appended to, opened without
// waiting (a FIFO that no process reads fails at once), and never an XISF
// image, which is what a run reads: a target, a reference or raw frame. A
// log that is an input of a particular run is refused by that run's check
// (RunCheck.h).
#ifndef TRVX_HOSTAPP_TRVXNML_CONSOLELOG_H
#define TRVX_HOSTAPP_TRVXNML_CONSOLELOG_H

#include <stdexcept>
#include <string>

namespace hostapp {

class ConsoleLogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens `utf8Path` as the host console's raw log (HostConsole::OpenRawLog).
// Throws ConsoleLogError with one line naming the file and the cause ("LOG:
// the console log cannot be an XISF image", "LOG: cannot create console log
// LOG: a FIFO that no process reads").
void OpenConsoleLog(const std::string& utf8Path);

}  // namespace hostapp

#endif
