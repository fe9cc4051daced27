#include "hostapp/panel/view/PictureFile.h"

#include <QBuffer>
#include <QByteArray>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace hostapp::panel {

namespace {

[[noreturn]] void Throw(const std::string& what, int error) {
  throw PictureFileError(what + ": " + std::strerror(error));
}

}  // namespace

// One function, so that the host's common safe writer can take its place.
void WritePngFile(const QImage& image, const std::string& wanted) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw PictureFileError("the picture cannot be encoded as PNG");

  std::string path = wanted;
  struct stat st {};
  if (::lstat(wanted.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(wanted.c_str(), resolved) != nullptr) path = resolved;
  }
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // At most 100 bytes of the name, cut where a character begins.
  size_t keep = std::min<size_t>(name.size(), 100);
  while (keep > 0 && keep < name.size() && (uint8_t(name[keep]) & 0xC0) == 0x80) --keep;
  std::string temp = dir + "/." + name.substr(0, keep) + "." + std::to_string(::getpid()) +
                     "-XXXXXX.tmp";
  const int fd = ::mkstemps(temp.data(), 4);
  if (fd < 0) Throw("cannot create a file in " + dir, errno);
  // A replaced picture keeps its permissions; a new one gets the usual ones.
  mode_t mode = 0;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int error = 0;
  std::string step;
  for (qsizetype done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno, step = "cannot write";
    else done += n;
  }
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno, step = "cannot set permissions";
  if (error == 0 && ::fsync(fd) != 0) error = errno, step = "cannot flush";
  if (::close(fd) != 0 && error == 0) error = errno, step = "cannot write";
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno, step = "cannot replace";
  if (error != 0) {
    ::unlink(temp.c_str());
    Throw(step, error);
  }
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);  // the name's durability; a directory that cannot be flushed is left as is
    ::close(dirFd);
  }
}

std::string PagePath(const std::string& path, size_t page) {
  if (page == 0) return path;
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  const bool extension = dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1);
  const std::string suffix = "-" + std::to_string(page + 1);
  return extension ? path.substr(0, dot) + suffix + path.substr(dot) : path + suffix;
}

}  // namespace hostapp::panel
