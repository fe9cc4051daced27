#include "hostapp/base/PendingFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "hostapp/base/FollowLinks.h"
#include "hostapp/base/PathParts.h"

namespace hostapp {

namespace {

// At most `limit` bytes of `name`, never cutting a UTF-8 character.
std::string CutOnCharacter(const std::string& name, size_t limit) {
  if (name.size() <= limit) return name;
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

// ".<name>.<pid>-<hex>.tmp" beside `target`: different for every call in
// any process, and short enough for any name limit.
std::string HiddenNameFor(const std::string& target) {
  static std::atomic<uint64_t> counter{0};
  uint64_t mix = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) +
                 (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
  mix = (mix ^ (mix >> 31)) * 0xBF58476D1CE4E5B9ull;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld-%08llx.tmp", long(::getpid()),
                (unsigned long long)(mix >> 32));
  return DirectoryPart(target) + "." + CutOnCharacter(NamePart(target), 100) + suffix;
}

// Flushes the directory holding `path`, so that a rename into it survives a
// power cut. 0, or the errno of the failure; a directory that cannot be
// opened for reading, or a file system that cannot flush one, is left as is.
int SyncDirectoryOf(const std::string& path) {
  std::string directory = DirectoryPart(path);
  if (directory.empty()) directory = ".";
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int code = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return code == EINVAL || code == EROFS || code == ENOTSUP ? 0 : code;
}

// Renames `from` onto `to` unless something is at `to` (EEXIST). A file
// system without the exclusive rename gets a hard link and an unlink.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

FileWriteError::FileWriteError(const std::string& path, int code)
    : std::runtime_error(path + ": " + std::strerror(code)), path_(path), code_(code) {}

std::string FileWriteError::Cause() const { return std::strerror(code_); }

PendingFile::PendingFile(const std::string& path, Existing existing)
    : path_(path), target_(existing == Existing::Replace ? FollowLinks(path) : path),
      existing_(existing) {
  // A NUL would end the name early at the system's call.
  if (path.empty() || path.find('\0') != std::string::npos) Fail(EINVAL);
  struct stat st {};
  const bool exists = existing == Existing::Replace && ::stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail(EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    // Devices and FIFOs cannot be replaced: written in place.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) Fail(errno);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    inPlace_ = true;
    return;
  }
  // Renaming would get round a file's own write protection.
  if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    const std::string name = HiddenNameFor(target_);
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) temporary_ = name;
    else if (errno != EEXIST) Fail(errno);
  }
  if (fd_ < 0) Fail(EEXIST);
  if (exists) {
    ::fchmod(fd_, st.st_mode & 07777);
    // Keeping another owner needs privileges; without them the file belongs
    // to the writer, as any new file would.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
      (void)!::fchown(fd_, st.st_uid, st.st_gid);
  }
}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Fail(int code) {
  Discard();
  throw FileWriteError(path_, code);
}

void PendingFile::Write(std::string_view bytes) {
  if (fd_ < 0) Fail(EBADF);
  for (size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    written += size_t(n);
  }
}

void PendingFile::Flush() {
  if (fd_ < 0) Fail(EBADF);
  // In place, a device or a FIFO has nothing to flush (EINVAL).
  if (::fsync(fd_) != 0 && (!inPlace_ || errno != EINVAL)) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
  flushed_ = true;
}

void PendingFile::Publish() {
  Name();
  FlushDirectory();
}

void PendingFile::Name() {
  if (!flushed_ || published_) Fail(EBADF);
  published_ = true;
  if (inPlace_) return;
  const int code = existing_ == Existing::Replace
                       ? (::rename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno)
                       : RenameWithoutReplacing(temporary_, target_);
  if (code != 0) {
    published_ = false;
    Fail(code);
  }
  temporary_.clear();
}

void PendingFile::FlushDirectory() {
  // The file is complete at its name; what can fail is only that the name
  // survives a power cut, which is reported all the same.
  if (!published_ || inPlace_) return;
  if (const int sync = SyncDirectoryOf(target_)) throw FileWriteError(path_, sync);
}

void PendingFile::Commit() {
  Flush();
  Publish();
}

void PendingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!published_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  PendingFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace hostapp
