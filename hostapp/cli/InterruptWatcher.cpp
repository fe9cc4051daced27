#include "hostapp/cli/InterruptWatcher.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "hostapp/trvxnml/ExitStatus.h"

namespace hostapp {

namespace {

// Marks the destructor's wake-up, queued to the watcher by this process.
constexpr int kStop = 0x53544f50;

bool IgnoredNow(int signal) {
  struct sigaction current {};
  return ::sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
         current.sa_handler == SIG_IGN;
}

}  // namespace

InterruptWatcher::InterruptWatcher(Handler onSignal) : onSignal_(std::move(onSignal)) {
  sigemptyset(&watched_);
  // Blocked, an ignored signal would be kept pending, and sigwaitinfo would
  // take it after all.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    if (IgnoredNow(signal)) continue;
    sigaddset(&watched_, signal);
    if (stopSignal_ == 0) stopSignal_ = signal;
  }
  pthread_sigmask(SIG_BLOCK, &watched_, &previous_);
  if (stopSignal_ != 0) thread_ = std::thread([this] { Watch(); });
}

InterruptWatcher::~InterruptWatcher() {
  if (thread_.joinable()) {
    stopping_ = true;
    // EAGAIN: the queue of signals the user may have pending is full for now.
    while (pthread_sigqueue(thread_.native_handle(), stopSignal_, sigval{.sival_int = kStop}) ==
           EAGAIN)
      std::this_thread::yield();
    thread_.join();
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

std::string InterruptWatcher::SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGPIPE: return "SIGPIPE";
  }
  return "signal " + std::to_string(signal);
}

void InterruptWatcher::Interrupt(int signal) { End(signal); }

void InterruptWatcher::End(int signal) {
  if (ending_.test_and_set()) {
    for (;;) ::pause();  // the first caller ends the process
  }
  onSignal_(signal);
  ::_exit(kExitSignalBase + signal);
}

void InterruptWatcher::Watch() {
  for (;;) {
    siginfo_t info{};
    const int signal = sigwaitinfo(&watched_, &info);
    if (signal < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (stopping_ && info.si_code == SI_QUEUE && info.si_pid == ::getpid() &&
        info.si_value.sival_int == kStop)
      return;
    End(signal);
  }
}

}  // namespace hostapp
