#include "file/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file/FileFaults.h"
#include "file/SystemError.h"
#include "file/TemporaryFile.h"

namespace px {

namespace {

// The message of a failed flush, with the system's text when there is one.
String FlushFailure(int err) {
  return err != 0 ? "File flush failed: " + SystemErrorText(err)
                  : String("File flush operation failed");
}

// The file a write to `path` reaches: symbolic links at the last component
// are followed, as opening the path would. A link loop is left for the
// system to report.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || size_t(n) >= link.size()) break;
    link.resize(size_t(n));
    if (link[0] == '/') {
      path = link;
    } else {
      size_t slash = path.rfind('/');
      path = slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
  }
  return path;
}

// Flushes the directory holding `path` to the disk, so that a rename into
// it survives a power cut. 0, or the errno of the failure. A directory that
// cannot be opened for reading, or a file system that cannot flush one
// (EINVAL, EROFS, ENOTSUP), has nothing this writer can do: 0.
int SyncDirectoryOf(const std::string& path) {
  if (int err = FileFaults::Take(FileWriteStep::SyncDirectory)) return err;
  size_t slash = path.rfind('/');
  const std::string directory =
      slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err == EINVAL || err == EROFS || err == ENOTSUP ? 0 : err;
}

}  // namespace

File::Error::Error(const String& message, const String& path)
    : px::Error(message), message_(message), path_(path) {}

String File::Error::Message() const {
  if (path_.IsEmpty()) return message_;
  return message_ + ": " + path_;
}

File::~File() { Discard(); }

void File::Discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  target_.clear();
}

void File::Open(const String& path, unsigned mode) {
  Close();
  std::string os = path.ToStdUTF8();
  // A NUL would end the name early at the system's call.
  if (path.IsEmpty() || os.find('\0') != std::string::npos)
    throw Error("Invalid or empty file name", String());
  String full = FullPath(path);
  if (!(mode & ModeCreate)) {
    errno = 0;
    std::FILE* f = std::fopen(os.c_str(), (mode & ModeWrite) ? "r+b" : "rb");
    if (f == nullptr) {
      int err = errno;
      throw Error(WithSystemError("Unable to open file", err), full);
    }
    stream_ = f;
    path_ = full;
    mode_ = mode;
    return;
  }

  auto fail = [&](int err) { throw Error(WithSystemError("Unable to create file", err), full); };
  const char* cmode = (mode & ModeRead) ? "w+b" : "wb";
  std::string target = FollowLinks(os);
  struct stat st;
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) fail(errno);

  int fd = -1;
  std::string temporary;
  if (exists && !S_ISREG(st.st_mode)) {
    // Devices and FIFOs cannot be replaced: written in place, as before. A
    // FIFO without a reader fails rather than blocking.
    fd = ::open(
        target.c_str(),
        ((mode & ModeRead) ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) fail(errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    target.clear();
  } else {
    // Renaming would get round a file's own write protection.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
    fd = CreateTemporaryFile(target, temporary);
    if (fd < 0) fail(errno);
    if (exists) {
      ::fchmod(fd, st.st_mode & 0777);
      // Keeping another owner needs privileges; without them the new file
      // belongs to the writer, as any new file would.
      if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
        (void)!::fchown(fd, st.st_uid, st.st_gid);
    }
  }
  std::FILE* f = ::fdopen(fd, cmode);
  if (f == nullptr) {
    int err = errno;
    ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    fail(err);
  }
  stream_ = f;
  path_ = full;
  mode_ = mode;
  target_ = target;
  temporary_ = temporary;
  written_ = writtenBack_ = 0;
}

void File::CheckWritable(const char* operation) const {
  if (stream_ == nullptr) throw Error(String("File::") + operation + "(): File must be open.", path_);
  if (!(mode_ & (ModeWrite | ModeCreate)))
    throw Error(String("File::") + operation + "(): File is open in read-only mode", path_);
}

void File::Write(const void* data, int64_t size) {
  CheckWritable("Write");
  if (size <= 0) return;
  if (int err = FileFaults::Take(FileWriteStep::Write))
    throw Error(WithSystemError("File write error", err), path_);
  errno = 0;
  size_t written = std::fwrite(data, 1, size_t(size), stream_);
  if (std::ferror(stream_)) {
    int err = errno;
    throw Error(WithSystemError("File write error", err), path_);
  }
  if (written != size_t(size)) throw Error("Incomplete file write operation", path_);
  if (!target_.empty()) StartWriteback(int64_t(written));
}

void File::StartWriteback(int64_t size) {
  // A replacement is synced to the disk before its rename. Starting the
  // writeback of each few MiB as soon as they are written lets the disk
  // work while the rest is produced, so that the final fsync waits only for
  // the tail. Advisory only: the fsync reports any error.
  constexpr int64_t kWritebackStep = int64_t(8) << 20;
  written_ += size;
  if (written_ - writtenBack_ < kWritebackStep || std::fflush(stream_) != 0) return;
  ::sync_file_range(::fileno(stream_), writtenBack_, written_ - writtenBack_, SYNC_FILE_RANGE_WRITE);
  writtenBack_ = written_;
}

void File::Flush() {
  CheckWritable("Flush");
  errno = 0;
  if (std::fflush(stream_) != 0) {
    int err = errno;
    throw Error(FlushFailure(err), path_);
  }
}

void File::Close() {
  if (stream_ == nullptr) return;
  // Every failure below leaves the file at the path as it was (a file
  // written in place has nothing to discard).
  auto fail = [&](const String& message) {
    Discard();
    throw Error(message, path_);
  };
  int err = 0;
  if (!target_.empty()) {
    errno = 0;
    if (std::fflush(stream_) != 0) fail(FlushFailure(errno));
    // On the disk before the rename, so that the new name never shows bytes
    // that a crash could still lose.
    err = FileFaults::Take(FileWriteStep::Sync);
    if (err == 0 && ::fsync(::fileno(stream_)) != 0) err = errno;
    if (err != 0) fail(FlushFailure(err));
    // An unnamed file gets its name only now, complete; it must be named
    // while its descriptor is still open, since closing the last one
    // deletes it.
    if (temporary_.empty()) err = NameTemporaryFile(::fileno(stream_), target_, temporary_);
    if (err != 0) fail(WithSystemError("Unable to create file", err));
  }
  errno = 0;
  int rc = std::fclose(stream_);
  err = errno;
  // fclose releases the stream even when it fails; a second fclose would be
  // undefined, so the handle is dropped either way.
  stream_ = nullptr;
  if (rc != 0) fail(WithSystemError("Unable to close file", err));
  if (target_.empty()) return;
  err = FileFaults::Take(FileWriteStep::Rename);
  if (err == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) fail(WithSystemError("Unable to create file", err));
  temporary_.clear();
  const std::string target = std::move(target_);
  target_.clear();
  // The file is complete at its name; only its name's durability is at
  // stake now, and a failure says so.
  if (int syncErr = SyncDirectoryOf(target)) throw Error(FlushFailure(syncErr), path_);
}

void File::WriteTextFile(const String& path, const IsoString& text) {
  File file;
  file.Open(path, WriteCreate);
  if (!text.IsEmpty()) file.Write(text.c_str(), int64_t(text.Length()));
  file.Flush();
  file.Close();
}

}  // namespace px
