// The `trvxnml` program: parses the command line and runs the chosen command.
#ifndef TRVX_HOSTAPP_CLI_TRVXNML_H
#define TRVX_HOSTAPP_CLI_TRVXNML_H

#include <ostream>

namespace hostapp {

// Results go to `out`, problems to `err` as "trvxnml: ..." lines; returns
// the process exit status (ExitStatus.h).
int RunTrvxnml(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
