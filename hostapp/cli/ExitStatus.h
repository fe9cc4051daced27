// How `trvxnml` ends: the exit statuses its commands share, and the one line
// on stderr that tells the user why a command failed.
#ifndef TRVX_HOSTAPP_CLI_EXITSTATUS_H
#define TRVX_HOSTAPP_CLI_EXITSTATUS_H

#include <ostream>
#include <string_view>

namespace hostapp {

enum ExitStatus {
  kExitOk = 0,
  kExitFailed = 1,  // the command ran and failed, or the module refused the run
  kExitUsage = 2,   // bad arguments, an unusable instance file, or a module that cannot be loaded
  kExitIncomplete = 3,  // `convert` ran to its end, but one or more targets produced no file
};

// Writes "trvxnml: MESSAGE" and a newline to `err`; returns `status`.
inline int Fail(std::ostream& err, std::string_view message, int status) {
  err << "trvxnml: " << message << '\n';
  return status;
}

}  // namespace hostapp

#endif
