// `trvxnml --version`: the program's version and the version string of the
// module library it loads by default.
#ifndef TRVX_HOSTAPP_CLI_VERSIONCOMMAND_H
#define TRVX_HOSTAPP_CLI_VERSIONCOMMAND_H

#include <ostream>

namespace hostapp {

// The project version this program was built as ("1.0.5").
const char* ProgramVersion();

// Writes "trvxnml VERSION" and "module: VERSION-STRING (PATH)". The program's
// line is written first, so it shows even when the module cannot be loaded
// (kExitUsage, the reason on `err`).
int RunVersion(std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
