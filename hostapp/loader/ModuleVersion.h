// A module's version as people write it, for the programs' --version lines.
#ifndef TRVX_HOSTAPP_LOADER_MODULEVERSION_H
#define TRVX_HOSTAPP_LOADER_MODULEVERSION_H

#include <string>

namespace hostapp {

// "1.0.5" for the module's version string "PIXINSIGHT_MODULE_VERSION_1.0.5.0.eng"
// (the build number joins it when it is not 0: "1.0.5.2"); a string of
// another shape is returned as it is. `describe` shows the string itself.
std::string ReadableModuleVersion(const std::string& raw);

}  // namespace hostapp

#endif
