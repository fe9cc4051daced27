// Where the running program lives, for finding what is installed beside it.
#ifndef TRVX_HOSTAPP_BASE_EXECUTABLEDIRECTORY_H
#define TRVX_HOSTAPP_BASE_EXECUTABLEDIRECTORY_H

#include <string>

namespace hostapp {

// The directory of the running executable (no trailing slash); "." when the
// system does not tell.
std::string ExecutableDirectory();

}  // namespace hostapp

#endif
