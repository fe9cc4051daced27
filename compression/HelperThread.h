// One module thread that runs a job while its owner goes on with other
// work, for overlapping two independent pieces of a conversion (the next
// channel's compression with the current channel's writing; the scale
// planes' fill with the offset pass). When the host allows this module no
// second thread, or no host is bound, each job runs in the owner's thread
// when it is waited for: results are the same either way.
#ifndef TRVX_COMPRESSION_HELPERTHREAD_H
#define TRVX_COMPRESSION_HELPERTHREAD_H

#include <exception>
#include <functional>
#include <memory>

namespace px {

// Used by one (owner) thread. The destructor calls Abandon().
class HelperThread {
 public:
  // Asks the host once whether a second thread is allowed.
  HelperThread();
  ~HelperThread();
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

  // Whether jobs run on their own thread.
  bool IsConcurrent() const { return concurrent_; }
  // Starts `job`. REQUIRES: no job started and not yet waited for.
  void Start(std::function<void()> job);
  // Returns when the job has ended (running it now if it has no thread);
  // rethrows what it threw. Nothing when no job was started.
  void Wait();
  // Returns when a job running on the thread has ended; a job not run yet
  // is dropped, and so is what either threw.
  void Abandon() noexcept;

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
  std::function<void()> job_;
  std::exception_ptr error_;
  bool concurrent_ = false;
  bool started_ = false;
};

}  // namespace px

#endif
