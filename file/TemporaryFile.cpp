#include "file/TemporaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "file/FileFaults.h"

namespace px {

namespace {

// A name no other caller picks: the writer's process id, so that its own
// interrupt handling can find what it leaves, and a mix of time and a
// process-wide count.
std::string UniqueSuffix() {
  static std::atomic<unsigned long> counter{0};
  unsigned long long mix =
      (unsigned long long)(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (counter.fetch_add(1) * 0xBF58476D1CE4E5B9ull);
  char text[48];
  std::snprintf(text, sizeof text, "%ld-%08llx", long(::getpid()), mix & 0xFFFFFFFFull);
  return text;
}

// The target's directory with its trailing "/", empty for a bare name.
std::string DirectoryOf(const std::string& target) {
  size_t slash = target.rfind('/');
  return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

// At most `limit` bytes of the UTF-8 text `name`, never cutting a character.
std::string CutUtf8(const std::string& name, size_t limit) {
  if (name.size() <= limit) return name;
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

// A hidden name beside `target`, named after it. Short enough for any file
// system's name limit, whatever the target's length.
std::string HiddenName(const std::string& target) {
  size_t slash = target.rfind('/');
  std::string name = CutUtf8(target.substr(slash == std::string::npos ? 0 : slash + 1), 100);
  return DirectoryOf(target) + "." + name + "." + UniqueSuffix() + ".tmp";
}

// The errors of an O_TMPFILE open that mean the system cannot make unnamed
// files there (a kernel without it opens the directory itself: EISDIR).
bool NoUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether /proc reaches `fd`: the unnamed file can be linked only through it.
bool ProcReaches(int fd) {
  struct stat byPath, byFd;
  return ::stat(ProcPath(fd).c_str(), &byPath) == 0 && ::fstat(fd, &byFd) == 0 &&
         byPath.st_dev == byFd.st_dev && byPath.st_ino == byFd.st_ino;
}

int CreateNamed(const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = HiddenName(target);
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}

// An unnamed file in the target's directory. -1 with errno set when none
// is made; `unsupported` then tells whether the system cannot make one there,
// so that a named file is worth trying.
int CreateUnnamed(const std::string& target, bool& unsupported) {
  unsupported = false;
  if (int err = FileFaults::Take(FileWriteStep::Create)) {
    errno = err;
    unsupported = NoUnnamedFiles(err);
    return -1;
  }
  std::string directory = DirectoryOf(target);
  int fd =
      ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) {
    unsupported = NoUnnamedFiles(errno);
    return -1;
  }
  if (!ProcReaches(fd)) {
    ::close(fd);
    unsupported = true;
    return -1;
  }
  return fd;
}

}  // namespace

int CreateTemporaryFile(const std::string& target, std::string& name) {
  name.clear();
  bool unsupported = false;
  int fd = CreateUnnamed(target, unsupported);
  if (fd >= 0 || !unsupported) return fd;
  if (int err = FileFaults::Take(FileWriteStep::Create)) {
    errno = err;
    return -1;
  }
  return CreateNamed(target, name);
}

int NameTemporaryFile(int fd, const std::string& target, std::string& name) {
  if (int err = FileFaults::Take(FileWriteStep::Link)) return err;
  const std::string source = ProcPath(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = HiddenName(target);
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name = candidate;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace px
