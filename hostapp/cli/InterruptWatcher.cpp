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

}  // namespace

InterruptWatcher::InterruptWatcher(Handler onSignal) : onSignal_(std::move(onSignal)) {
  sigemptyset(&watched_);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&watched_, signal);
  pthread_sigmask(SIG_BLOCK, &watched_, &previous_);
  thread_ = std::thread([this] { Watch(); });
}

InterruptWatcher::~InterruptWatcher() {
  stopping_ = true;
  // EAGAIN: the queue of signals the user may have pending is full for now.
  while (pthread_sigqueue(thread_.native_handle(), SIGINT, sigval{.sival_int = kStop}) == EAGAIN)
    std::this_thread::yield();
  thread_.join();
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

std::string InterruptWatcher::SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
  }
  return "signal " + std::to_string(signal);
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
    onSignal_(signal);
    ::_exit(kExitSignalBase + signal);
  }
}

}  // namespace hostapp
