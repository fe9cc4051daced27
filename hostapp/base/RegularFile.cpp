/*
 * Reads a whole regular file under a size bound, or only its first bytes, through a descriptor
 * that a small owner closes on every exit, throws included. ReadRegularFile reports each failure
 * as a RegularFileError whose kind picks its message; ReadFileHead returns empty instead.
 */
#include "hostapp/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hostapp {

namespace {

// Open, Status and Read fall to the default and show the system's text for the errno.
std::string CauseOf(RegularFileError::Kind kind, int code, uint64_t bytes) {
  using Kind = RegularFileError::Kind;
  switch (kind) {
    case Kind::Directory: return std::strerror(EISDIR);
    case Kind::NotRegular: return "not a regular file";
    case Kind::TooLarge: return std::to_string(bytes) + " bytes";
    default: return std::strerror(code);
  }
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

RegularFileError::RegularFileError(Kind kind, int code, uint64_t bytes)
    : std::runtime_error(CauseOf(kind, code, bytes)), kind(kind), code(code), bytes(bytes) {}

std::string ReadRegularFile(const std::string& path, uint64_t limit) {
  using Kind = RegularFileError::Kind;
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) throw RegularFileError(Kind::Open, errno, 0);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw RegularFileError(Kind::Status, errno, 0);
  if (S_ISDIR(st.st_mode)) throw RegularFileError(Kind::Directory, EISDIR, 0);
  if (!S_ISREG(st.st_mode)) throw RegularFileError(Kind::NotRegular, 0, 0);
  // The size is checked before anything is read, so an oversized file is refused without reading
  // its bytes; afterwards the size only sizes the reserve.
  if (uint64_t(st.st_size) > limit) throw RegularFileError(Kind::TooLarge, 0, uint64_t(st.st_size));
  std::string text;
  text.reserve(size_t(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    // A read of 0 is the end of the file; a file that shrank since fstat just ends early.
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw RegularFileError(Kind::Read, errno, 0);
    // The file may grow while it is read.
    if (uint64_t(n) > limit - text.size())
      throw RegularFileError(Kind::TooLarge, 0, uint64_t(text.size()) + uint64_t(n));
    text.append(buffer, size_t(n));
  }
  return text;
}

std::string ReadFileHead(const std::string& path, size_t count) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  // A failure to open or stat, or a file that is not regular, gives the same empty result as an
  // empty file.
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  std::string head(count, '\0');
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd.Get(), head.data() + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  head.resize(got);
  return head;
}

}  // namespace hostapp
