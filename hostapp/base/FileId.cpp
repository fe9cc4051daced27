/*
 * Identifies a file by the device and inode that stat reports for a path.
 */
#include "hostapp/base/FileId.h"

#include <sys/stat.h>

namespace hostapp {

std::optional<FileId> FileIdOf(const std::string& utf8Path) {
  struct stat st {};
  if (utf8Path.empty() || ::stat(utf8Path.c_str(), &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

}  // namespace hostapp
