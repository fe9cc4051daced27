// `trvxnml --version`: the program's version and that of the module library
// it loads by default, on one line.
#ifndef TRVX_HOSTAPP_CLI_VERSIONCOMMAND_H
#define TRVX_HOSTAPP_CLI_VERSIONCOMMAND_H

#include <ostream>
#include <string>

namespace hostapp {

// The project version this program was built as ("1.0.5").
const char* ProgramVersion();

// "1.0.5" for the module's version string "PIXINSIGHT_MODULE_VERSION_1.0.5.0.eng"
// (the build number joins it when it is not 0: "1.0.5.2"); a string of
// another shape is returned as it is. `describe` shows the string itself.
std::string ReadableModuleVersion(const std::string& raw);

// Writes "trvxnml 1.0.5 (module TRVXnml 1.0.5)". When the module cannot be
// loaded: "trvxnml 1.0.5" alone, the reason on `err`, kExitUsage.
int RunVersion(std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
