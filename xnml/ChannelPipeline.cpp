#include "xnml/ChannelPipeline.h"

#include "core/Exception.h"
#include "host/APIInterface.h"
#include "host/Thread.h"

namespace px {

class ChannelPipeline::Worker : public Thread {
 public:
  explicit Worker(ChannelPipeline& pipeline) : pipeline_(pipeline) {}
  void Set(size_t channel) { channel_ = channel; }

 protected:
  void Run() override { pipeline_.CompressChannel(channel_); }

 private:
  ChannelPipeline& pipeline_;
  size_t channel_ = 0;
};

ChannelPipeline::ChannelPipeline(const Compression& codec, std::vector<Channel> channels)
    : codec_(codec), channels_(std::move(channels)) {}

ChannelPipeline::~ChannelPipeline() {
  if (worker_) worker_->Wait();
}

void ChannelPipeline::CompressChannel(size_t k) noexcept {
  const Channel& c = channels_[k];
  try {
    results_[k % 2] = codec_.Compress(c.data, c.size, workspaces_[k % 2]);
    errors_[k % 2] = nullptr;
  } catch (...) {
    results_[k % 2].clear();
    errors_[k % 2] = std::current_exception();
  }
}

void ChannelPipeline::Prepare() {
  if (prepared_ || channels_.empty()) return;
  prepared_ = true;
  for (size_t k = 0; k < channels_.size() && k < 2; ++k) codec_.Reserve(workspaces_[k], channels_[k].size);
  // A second thread only when the host allows this module one more. Without
  // a host (the data set used outside a module) everything runs here.
  useThread_ = channels_.size() > 1 && API != nullptr && Thread::NumberOfThreads(2) >= 2;
  if (useThread_) worker_ = std::make_unique<Worker>(*this);
  CompressChannel(0);
  if (errors_[0]) std::rethrow_exception(errors_[0]);
}

void ChannelPipeline::StartNext(size_t k) {
  if (!useThread_ || k >= channels_.size()) return;
  worker_->Set(k);
  try {
    worker_->Start();
    pending_ = true;
  } catch (const Error&) {
    // No thread after all: Take() compresses the channel itself.
    useThread_ = false;
  }
}

const Compression::SubblockViews& ChannelPipeline::Take(size_t k) {
  Prepare();
  if (k != next_) throw Error("ChannelPipeline::Take(): channels out of order.");
  if (k > 0) {
    if (pending_)
      worker_->Wait();
    else
      CompressChannel(k);
  }
  pending_ = false;
  next_ = k + 1;
  if (errors_[k % 2]) std::rethrow_exception(errors_[k % 2]);
  StartNext(k + 1);
  return results_[k % 2];
}

}  // namespace px
