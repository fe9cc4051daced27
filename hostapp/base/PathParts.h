// A path's directory and name, split at its last "/" by text alone: nothing
// on disk is looked at.
#ifndef TRVX_HOSTAPP_BASE_PATHPARTS_H
#define TRVX_HOSTAPP_BASE_PATHPARTS_H

#include <string>

namespace hostapp {

// `path` up to and including its last "/"; empty for a bare name.
std::string DirectoryPart(const std::string& path);
// `path` after its last "/".
std::string NamePart(const std::string& path);

}  // namespace hostapp

#endif
