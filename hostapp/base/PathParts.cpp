/*
 * Splits a path at its last slash, with the directory keeping the slash, so "a/b.txt" gives "a/"
 * and "b.txt", which join back into the path.
 */
#include "hostapp/base/PathParts.h"

namespace hostapp {

std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace hostapp
