// How `trvxnml` ends: the exit statuses its commands share
// (hostapp/trvxnml/ExitStatus.h), and the one line on stderr that tells the
// user why a command failed.
#ifndef TRVX_HOSTAPP_CLI_EXITSTATUS_H
#define TRVX_HOSTAPP_CLI_EXITSTATUS_H

#include <ostream>
#include <string_view>

#include "hostapp/trvxnml/ExitStatus.h"

namespace hostapp {

// Writes "trvxnml: MESSAGE" and a newline to `err`; returns `status`.
inline int Fail(std::ostream& err, std::string_view message, int status) {
  err << "trvxnml: " << message << '\n';
  return status;
}

}  // namespace hostapp

#endif
