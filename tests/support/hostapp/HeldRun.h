// A trvxnml process held in the middle of a write by the preloaded
// tests/preload/HoldAtFsync.cpp, for the end-to-end tests of interruptions:
// the test waits until it is held, signals it and sees how it ended. And
// what the tests compare before and after: a directory's contents, the
// last line of a text. For the e2e test program only (it defines
// TRVX_TEST_HOST_EXE and TRVX_TEST_HOLD_LIBRARY).
#ifndef TRVX_TESTS_SUPPORT_HOSTAPP_HELDRUN_H
#define TRVX_TESTS_SUPPORT_HOSTAPP_HELDRUN_H

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sched.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace trvx::test {

// A file's bytes as a short text that tells any two contents apart: the
// bytes themselves when short, else their size and hash.
inline std::string Digest(const std::string& bytes) {
  if (bytes.size() <= 64) return bytes;
  return "<" + std::to_string(bytes.size()) + " bytes, hash " +
         std::to_string(std::hash<std::string>{}(bytes)) + ">";
}

// Every entry under `dir` (recursively) with its content.
inline std::map<std::string, std::string> Contents(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir))
    files[std::filesystem::relative(e.path(), dir).string()] =
        e.is_regular_file() ? Digest(ReadFileBytes(e.path().string())) : "<not a file>";
  return files;
}

inline std::string LastLine(const std::string& text) {
  std::string trimmed = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
  size_t at = trimmed.rfind('\n');
  return at == std::string::npos ? trimmed : trimmed.substr(at + 1);
}

// Waits up to `seconds` for `done`; a limit that only stops a hung test.
template <class F>
bool WaitFor(F done, int seconds = 60) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct Ended {
  bool exited = false;
  int status = -1;  // exit status, or the signal that killed it
};

struct HeldRunOptions {
  // TRVX_HOLD_... settings of the preloaded library (HoldAtFsync.cpp).
  std::vector<std::string> hold{};
  // Ignored in the process from its start (as under nohup or trap '' INT).
  std::vector<int> ignoredSignals{};
  // The process sees no /proc (a mount namespace of its own, which needs
  // root): the module cannot make unnamed temporary files. When that cannot
  // be arranged the process exits kCannotHideProc at once.
  bool withoutProc = false;
};

inline constexpr int kCannotHideProc = 77;

// `trvxnml ARGS` with stdout and stderr into `<log>.out` and `<log>.err`.
class HeldRun {
 public:
  HeldRun(const std::vector<std::string>& args, const std::string& log,
          const HeldRunOptions& options) {
    // Everything the child needs is made before the fork: it only execs.
    std::vector<std::string> env = options.hold;
    env.push_back(std::string("LD_PRELOAD=") + TRVX_TEST_HOLD_LIBRARY);
    // The preloaded library comes before a sanitizer runtime, if any.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back("ASAN_OPTIONS=" + (asan != nullptr ? std::string(asan) + ":" : "") +
                  "verify_asan_link_order=0");
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      if (!entry.starts_with("LD_PRELOAD=") && !entry.starts_with("ASAN_OPTIONS=") &&
          !entry.starts_with("TRVX_HOLD_"))
        env.push_back(entry);
    }
    std::vector<char*> envp, argv{const_cast<char*>(TRVX_TEST_HOST_EXE)};
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopies(args);
    for (std::string& a : argCopies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int out = ::open((log + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open((log + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out >= 0 && err >= 0 && in >= 0) pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      for (int signal : options.ignoredSignals) ::signal(signal, SIG_IGN);
      if (options.withoutProc &&
          (::unshare(CLONE_NEWNS) != 0 ||
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
           ::umount2("/proc", MNT_DETACH) != 0 || ::access("/proc/self/fd", F_OK) == 0))
        ::_exit(kCannotHideProc);
      ::execve(TRVX_TEST_HOST_EXE, argv.data(), envp.data());
      ::_exit(127);
    }
    for (int fd : {out, err, in})
      if (fd >= 0) ::close(fd);
  }
  ~HeldRun() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  bool Started() const { return pid_ > 0; }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // Whether the process has ended (and was reaped).
  bool HasEnded() {
    if (!reaped_ && ::waitpid(pid_, &raw_, WNOHANG) == pid_) reaped_ = true;
    return reaped_;
  }
  // How the process ended; `status` -1 when it did not end in time.
  Ended Wait() {
    Ended ended;
    if (!WaitFor([&] { return HasEnded(); }, 30)) return ended;
    ended.exited = WIFEXITED(raw_);
    ended.status = WIFEXITED(raw_) ? WEXITSTATUS(raw_) : WIFSIGNALED(raw_) ? WTERMSIG(raw_) : -1;
    return ended;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int raw_ = 0;
};

}  // namespace trvx::test

#endif
