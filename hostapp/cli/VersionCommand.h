// `trvxnml --version`: the program's version and that of the module library
// it loads by default, on one line.
#ifndef TRVX_HOSTAPP_CLI_VERSIONCOMMAND_H
#define TRVX_HOSTAPP_CLI_VERSIONCOMMAND_H

#include <ostream>
#include <string>

namespace hostapp {

// The project version this program was built as ("1.0.5").
const char* ProgramVersion();

// Writes "trvxnml 1.0.5 (module TRVXnml 1.0.5)". When the module cannot be
// loaded: "trvxnml 1.0.5" alone, the reason on `err`, kExitUsage.
int RunVersion(std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
