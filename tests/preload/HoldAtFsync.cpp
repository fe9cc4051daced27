// Preloaded into a trvxnml process by the interruption tests, to hold it in
// the middle of writing an output file: its Nth fsync of a regular file -
// the step after the last byte and before the file gets its name - never
// returns (the fsync of a directory after a rename is not counted), so a test can
// send a signal at exactly that point, however fast the write. Other calls
// go through to the system.
//   TRVX_HOLD_FSYNC=N    hold the Nth call (1 is the first); unset: none
//   TRVX_HOLD_MARKER=F   created when the hold begins
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

extern "C" int fsync(int fd) {
  static std::atomic<long> calls{0};
  const char* hold = std::getenv("TRVX_HOLD_FSYNC");
  struct stat st;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (hold != nullptr && regular && calls.fetch_add(1) + 1 == std::atol(hold)) {
    if (const char* marker = std::getenv("TRVX_HOLD_MARKER"))
      ::close(::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    for (;;) ::pause();  // until a signal ends the process
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
