// The signal watcher of `trvxnml convert`, in child processes that signal
// themselves: the handler runs in ordinary code on the watcher's thread, the
// process ends with 128 + the signal's number, threads started later inherit
// the blocked signals, and once the watcher is gone signals act as before.
#include "hostapp/cli/InterruptWatcher.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

namespace hostapp {
namespace {

struct Ended {
  bool exited = false;
  int status = -1;  // exit status, or the signal that ended it
};

// Runs `child` in a forked process, which then exits 0; `fromChild` is what
// the child wrote into its pipe.
template <class F>
Ended InChild(F child, std::string& fromChild) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    child(pipeFds[1]);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) fromChild.append(buffer, n);
  ::close(pipeFds[0]);
  int raw = 0;
  if (::waitpid(pid, &raw, 0) != pid) return {};
  return {WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : WTERMSIG(raw)};
}

void Say(int fd, const std::string& text) { (void)!::write(fd, text.data(), text.size()); }

TEST(InterruptWatcher, RunsTheHandlerThenExitsWith128PlusTheSignal) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(InterruptWatcher::SignalName(signal));
    std::string said;
    const Ended ended = InChild(
        [signal](int fd) {
          const std::thread::id main = std::this_thread::get_id();
          const InterruptWatcher watcher([&](int received) {
            Say(fd, InterruptWatcher::SignalName(received) +
                        (std::this_thread::get_id() == main ? " on the main thread" : ""));
          });
          ::kill(::getpid(), signal);
          ::sleep(30);  // ended by the watcher long before
          Say(fd, "not ended");
        },
        said);
    EXPECT_TRUE(ended.exited);
    EXPECT_EQ(ended.status, 128 + signal);
    EXPECT_EQ(said, InterruptWatcher::SignalName(signal));
  }
}

TEST(InterruptWatcher, ThreadsStartedLaterInheritTheBlock) {
  std::string said;
  const Ended ended = InChild(
      [](int fd) {
        const InterruptWatcher watcher([](int) {});
        std::thread([fd] {
          sigset_t mask;
          pthread_sigmask(SIG_BLOCK, nullptr, &mask);
          for (int signal : {SIGINT, SIGTERM, SIGHUP})
            Say(fd, sigismember(&mask, signal) ? "b" : "u");
        }).join();
      },
      said);
  EXPECT_TRUE(ended.exited);
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(said, "bbb");
}

// Gone, the watcher neither blocks nor swallows a signal: it takes its
// default action.
TEST(InterruptWatcher, AfterItSignalsActAsBefore) {
  std::string said;
  const Ended ended = InChild(
      [](int fd) {
        { const InterruptWatcher watcher([fd](int) { Say(fd, "handled"); }); }
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        Say(fd, sigismember(&mask, SIGTERM) ? "blocked" : "unblocked");
        ::kill(::getpid(), SIGTERM);
        ::sleep(30);
      },
      said);
  EXPECT_FALSE(ended.exited);
  EXPECT_EQ(ended.status, SIGTERM);
  EXPECT_EQ(said, "unblocked");
}

// A signal ignored when the watcher is made (nohup, trap '' INT) stays
// ignored: not blocked, not waited for, not obeyed; the others still are.
TEST(InterruptWatcher, ASignalIgnoredAtTheStartStaysIgnored) {
  std::string said;
  const Ended ended = InChild(
      [](int fd) {
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGHUP, SIG_IGN);
        const InterruptWatcher watcher([fd](int received) {
          Say(fd, " handled " + InterruptWatcher::SignalName(received));
        });
        std::thread([fd] {
          sigset_t mask;
          pthread_sigmask(SIG_BLOCK, nullptr, &mask);
          for (int signal : {SIGINT, SIGTERM, SIGHUP})
            Say(fd, sigismember(&mask, signal) ? "b" : "u");
        }).join();
        ::kill(::getpid(), SIGINT);
        ::kill(::getpid(), SIGHUP);
        ::kill(::getpid(), SIGTERM);
        ::sleep(30);
      },
      said);
  EXPECT_TRUE(ended.exited);
  EXPECT_EQ(ended.status, 128 + SIGTERM);
  EXPECT_EQ(said, "ubu handled SIGTERM");
}

// With every signal ignored there is nothing to watch: the watcher comes
// and goes, and the signals stay ignored after it.
TEST(InterruptWatcher, AllIgnoredNothingIsWatched) {
  std::string said;
  const Ended ended = InChild(
      [](int fd) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_IGN);
        { const InterruptWatcher watcher([fd](int) { Say(fd, "handled"); }); }
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::kill(::getpid(), signal);
        Say(fd, "still here");
      },
      said);
  EXPECT_TRUE(ended.exited);
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(said, "still here");
}

// An interruption that is no signal ends the process the same way, on the
// calling thread; a signal arriving meanwhile does not run the handler twice.
TEST(InterruptWatcher, InterruptEndsTheProcessLikeASignal) {
  std::string said;
  const Ended ended = InChild(
      [](int fd) {
        const std::thread::id main = std::this_thread::get_id();
        InterruptWatcher watcher([&](int received) {
          Say(fd, InterruptWatcher::SignalName(received) +
                      (std::this_thread::get_id() == main ? " on the main thread" : ""));
          ::kill(::getpid(), SIGTERM);
          ::usleep(100 * 1000);
        });
        watcher.Interrupt(SIGPIPE);
      },
      said);
  EXPECT_TRUE(ended.exited);
  EXPECT_EQ(ended.status, 128 + SIGPIPE);
  EXPECT_EQ(said, "SIGPIPE on the main thread");
}

TEST(InterruptWatcher, SignalNames) {
  EXPECT_EQ(InterruptWatcher::SignalName(SIGINT), "SIGINT");
  EXPECT_EQ(InterruptWatcher::SignalName(SIGTERM), "SIGTERM");
  EXPECT_EQ(InterruptWatcher::SignalName(SIGHUP), "SIGHUP");
  EXPECT_EQ(InterruptWatcher::SignalName(SIGPIPE), "SIGPIPE");
  EXPECT_EQ(InterruptWatcher::SignalName(SIGUSR1), "signal " + std::to_string(SIGUSR1));
}

}  // namespace
}  // namespace hostapp
