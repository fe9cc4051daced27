// Where the running program lives, for finding what is installed beside it.
#ifndef TRVX_HOSTAPP_BASE_EXECUTABLEDIRECTORY_H
#define TRVX_HOSTAPP_BASE_EXECUTABLEDIRECTORY_H

#include <string>
#include <vector>

namespace hostapp {

// The directory of the running executable (no trailing slash); "." when the
// system does not tell.
std::string ExecutableDirectory();

// Where an installed file `name` is looked for, in order: beside the
// executable (the build tree), then in `installedDir` relative to the
// executable's directory (an installation under one prefix, wherever it is).
std::vector<std::string> BesideOrInstalled(const std::string& name,
                                           const std::string& installedDir);

}  // namespace hostapp

#endif
