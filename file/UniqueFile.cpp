// Unique output files: names reserved by exclusive creation.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "file/File.h"
#include "file/FileFaults.h"
#include "file/SystemError.h"

namespace px {

namespace {

// Creates `path` empty, failing if anything at all is there (a dangling link
// included). False when the name is taken; throws for any other failure.
bool CreateExclusive(const String& path, File::UniqueFileResult& result) {
  std::string os = path.ToStdUTF8();
  int err = FileFaults::Take(FileWriteStep::Reserve);
  int fd = -1;
  if (err == 0) {
    fd = ::open(os.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) err = errno;
  }
  if (fd < 0) {
    if (err == EEXIST) return false;
    throw File::Error(WithSystemError("Unable to create file", err), File::FullPath(path));
  }
  struct stat st;
  if (::fstat(fd, &st) == 0) {
    result.device = uint64_t(st.st_dev);
    result.inode = uint64_t(st.st_ino);
  }
  ::close(fd);
  result.created = true;
  return true;
}

// Guards the numbering and the scope's memory.
std::mutex& NamingMutex() {
  static std::mutex mutex;
  return mutex;
}

// While a UniqueNameScope lives: the last suffix taken for each name.
struct SuffixMemory {
  unsigned scopes = 0;
  std::unordered_map<std::u16string, unsigned long> last;
};
SuffixMemory& Memory() {
  static SuffixMemory memory;
  return memory;
}

// A regular file, or a link to one, at the path the system sees.
bool IsRegularFile(const String& path) {
  struct stat st;
  return ::stat(path.ToStdUTF8().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

File::UniqueFileResult File::EnsureNewUniqueFile(String& path, bool canOverwrite) {
  // Exclusive creation already keeps processes apart; the mutex keeps the
  // numbering of this process's own threads in order.
  std::lock_guard<std::mutex> lock(NamingMutex());

  path = path.Trimmed();
  if (path.IsEmpty() || path.Find(u'\0') != String::notFound)
    throw Error("Invalid or empty file name", String());

  UniqueFileResult result;
  if (canOverwrite && IsRegularFile(path)) {
    result.exists = result.overwrite = true;
    return result;
  }
  if (CreateExclusive(path, result)) return result;
  result.exists = true;
  SuffixMemory& memory = Memory();
  unsigned long* last = nullptr;
  if (memory.scopes > 0) last = &memory.last[std::u16string(path.c_str(), path.Length())];
  for (unsigned long n = last != nullptr ? *last + 1 : 1;; ++n) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%lu", n);
    String candidate = AppendToName(path, String(suffix));
    if (CreateExclusive(candidate, result)) {
      if (last != nullptr) *last = n;
      path = candidate;
      return result;
    }
  }
}

File::UniqueNameScope::UniqueNameScope() {
  std::lock_guard<std::mutex> lock(NamingMutex());
  ++Memory().scopes;
}

File::UniqueNameScope::~UniqueNameScope() {
  std::lock_guard<std::mutex> lock(NamingMutex());
  SuffixMemory& memory = Memory();
  if (--memory.scopes == 0) memory.last.clear();
}

void File::RemoveReservation(const String& path, const UniqueFileResult& reservation) {
  if (!reservation.created) return;
  std::string os = path.ToStdUTF8();
  struct stat st;
  // Only the very file created, and only while nothing was written into it.
  if (::lstat(os.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
      uint64_t(st.st_dev) == reservation.device && uint64_t(st.st_ino) == reservation.inode)
    ::unlink(os.c_str());
}

}  // namespace px
