// Ends a command cleanly on SIGINT, SIGTERM or SIGHUP. The constructor
// blocks the three signals in the calling thread - before it starts any
// other thread, so that every thread started later inherits the block - and
// starts a watcher thread that waits for them (sigwaitinfo). On one, the
// watcher calls `onSignal` in ordinary code, not in a signal handler, while
// the other threads run on, then ends the process with status 128 + the
// signal's number, running no exit handlers and no destructors.
// A signal that was ignored when the watcher was made (nohup, trap '' INT)
// stays ignored: it is neither blocked nor watched.
// The destructor stops the watcher and restores the signal mask; a signal
// that arrives after that takes its disposition as before.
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

  // Ends the process as a watched signal would, for an interruption that is
  // no signal (SIGPIPE standing for a write to a closed pipe): `onSignal`
  // runs on the calling thread, then the process exits with 128 + `signal`.
  // When a signal is being handled already, waits for that to end it.
  [[noreturn]] void Interrupt(int signal);

  // "SIGINT", "SIGTERM", "SIGHUP" or "SIGPIPE"; "signal N" for any other.
  static std::string SignalName(int signal);

 private:
  void Watch();
  // The one way out: the first caller runs the handler and ends the process.
  [[noreturn]] void End(int signal);

  Handler onSignal_;
  sigset_t watched_;
  sigset_t previous_;
  int stopSignal_ = 0;  // the watched signal that wakes the watcher to stop
  std::atomic<bool> stopping_{false};
  std::atomic_flag ending_ = ATOMIC_FLAG_INIT;
  std::thread thread_;
};

}  // namespace hostapp

#endif
