// Preloaded into a trvxnml process by the interruption tests, to hold it in
// the middle of writing a file: its Nth fsync of a regular file - the step
// after the last byte and before the file gets its name - never returns, or
// its Nth fsync of a directory - the step after the rename - or its Nth
// write(2) to a regular file other than stdout and stderr, so a test can
// send a signal at exactly that point, however fast the write. Other calls
// go through to the system.
//   TRVX_HOLD_FSYNC=N            hold the Nth fsync of a file (1 is the first)
//   TRVX_HOLD_DIRECTORY_FSYNC=N  hold the Nth fsync of a directory
//   TRVX_HOLD_WRITE=N            hold the Nth write
//   TRVX_HOLD_MARKER=F           created when a hold begins
// Unset: no hold of that kind.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

bool IsRegularFile(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether this is the call to hold: the `calls`-th counted one of `setting`.
bool HoldHere(std::atomic<long>& calls, const char* setting) {
  const char* hold = std::getenv(setting);
  return hold != nullptr && calls.fetch_add(1) + 1 == std::atol(hold);
}

[[noreturn]] void Hold() {
  if (const char* marker = std::getenv("TRVX_HOLD_MARKER"))
    ::close(::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  for (;;) ::pause();  // until a signal ends the process
}

}  // namespace

extern "C" int fsync(int fd) {
  static std::atomic<long> files{0}, directories{0};
  if (IsRegularFile(fd) && HoldHere(files, "TRVX_HOLD_FSYNC")) Hold();
  if (IsDirectory(fd) && HoldHere(directories, "TRVX_HOLD_DIRECTORY_FSYNC")) Hold();
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  static std::atomic<long> calls{0};
  if (fd > 2 && IsRegularFile(fd) && HoldHere(calls, "TRVX_HOLD_WRITE")) Hold();
  return static_cast<ssize_t>(::syscall(SYS_write, fd, bytes, count));
}
