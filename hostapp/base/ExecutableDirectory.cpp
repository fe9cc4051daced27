/*
 * Finds the running program's directory from the /proc/self/exe link, and builds the two places
 * where an installed file is looked for.
 */
#include "hostapp/base/ExecutableDirectory.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace hostapp {

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, size_t(n));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A program at the root, such as /app, gives "/" rather than an empty string.
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::vector<std::string> BesideOrInstalled(const std::string& name,
                                           const std::string& installedDir) {
  const std::filesystem::path dir = ExecutableDirectory();
  return {(dir / name).string(), (dir / installedDir / name).lexically_normal().string()};
}

}  // namespace hostapp
