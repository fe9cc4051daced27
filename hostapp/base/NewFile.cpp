/*
 * Creates a file exclusively without following links, writes all the bytes while retrying
 * interrupted writes, and removes the file again when a write or the close fails.
 */
#include "hostapp/base/NewFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hostapp {

int CreateNewFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return errno;
  for (size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return code;
    }
    written += size_t(n);
  }
  if (::close(fd) != 0) {
    // The errno is saved before unlink, which may change it.
    const int code = errno;
    ::unlink(path.c_str());
    return code;
  }
  return 0;
}

}  // namespace hostapp
