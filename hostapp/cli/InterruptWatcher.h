// Ends a command cleanly on SIGINT, SIGTERM or SIGHUP. The constructor
// blocks the three signals in the calling thread - before it starts any
// other thread, so that every thread started later inherits the block - and
// starts a watcher thread that waits for them (sigwaitinfo). On one, the
// watcher calls `onSignal` in ordinary code, not in a signal handler, while
// the other threads run on, then ends the process with status 128 + the
// signal's number, running no exit handlers and no destructors.
// The destructor stops the watcher and restores the signal mask; a signal
// that arrives after that takes its default action.
// One watcher at a time; construct and destroy it on the same thread.
#ifndef TRVX_HOSTAPP_CLI_INTERRUPTWATCHER_H
#define TRVX_HOSTAPP_CLI_INTERRUPTWATCHER_H

#include <signal.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace hostapp {

class InterruptWatcher {
 public:
  using Handler = std::function<void(int signal)>;

  explicit InterruptWatcher(Handler onSignal);
  ~InterruptWatcher();
  InterruptWatcher(const InterruptWatcher&) = delete;
  InterruptWatcher& operator=(const InterruptWatcher&) = delete;

  // "SIGINT", "SIGTERM" or "SIGHUP"; "signal N" for any other.
  static std::string SignalName(int signal);

 private:
  void Watch();

  Handler onSignal_;
  sigset_t watched_;
  sigset_t previous_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace hostapp

#endif
