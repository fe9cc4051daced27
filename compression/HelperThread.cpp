#include "compression/HelperThread.h"

#include "core/Exception.h"
#include "host/APIInterface.h"
#include "host/Thread.h"

namespace px {

class HelperThread::Worker : public Thread {
 public:
  explicit Worker(HelperThread& owner) : owner_(owner) {}

 protected:
  void Run() override {
    try {
      owner_.job_();
    } catch (...) {
      owner_.error_ = std::current_exception();
    }
  }

 private:
  HelperThread& owner_;
};

HelperThread::HelperThread() {
  // Two work items: the owner's and the job. Without a host (code used
  // outside a module) there are no module threads.
  concurrent_ = API != nullptr && Thread::NumberOfThreads(2) >= 2;
  if (concurrent_) worker_ = std::make_unique<Worker>(*this);
}

HelperThread::~HelperThread() { Abandon(); }

void HelperThread::Abandon() noexcept {
  if (started_ && concurrent_) worker_->Wait();
  started_ = false;
  job_ = nullptr;
  error_ = nullptr;
}

void HelperThread::Start(std::function<void()> job) {
  job_ = std::move(job);
  error_ = nullptr;
  started_ = true;
  if (!concurrent_) return;
  try {
    worker_->Start();
  } catch (const Error&) {
    // The host could not start it after all: it runs at Wait().
    concurrent_ = false;
  }
}

void HelperThread::Wait() {
  if (!started_) return;
  started_ = false;
  if (concurrent_) {
    worker_->Wait();
  } else {
    try {
      job_();
    } catch (...) {
      error_ = std::current_exception();
    }
  }
  job_ = nullptr;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace px
