#include "xnml/ChannelPipeline.h"

#include "core/Exception.h"

namespace px {

ChannelPipeline::ChannelPipeline(const Compression& codec, std::vector<Channel> channels)
    : codec_(codec), channels_(std::move(channels)) {}

// The helper may still be writing into the workspaces.
ChannelPipeline::~ChannelPipeline() { helper_.Abandon(); }

void ChannelPipeline::Compress(size_t k) {
  results_[Slot(k)] = codec_.Compress(channels_[k].data, channels_[k].size, workspaces_[Slot(k)]);
}

void ChannelPipeline::Prepare() {
  if (prepared_ || channels_.empty()) return;
  prepared_ = true;
  // Without a second thread one workspace serves every channel.
  for (size_t k = 0; k < channels_.size() && Slot(k) == k; ++k) codec_.Reserve(workspaces_[k], channels_[k].size);
  Compress(0);
}

const Compression::SubblockViews& ChannelPipeline::Take(size_t k) {
  if (k != next_) throw Error("ChannelPipeline::Take(): channels out of order.");
  next_ = k + 1;
  if (k == 0)
    Prepare();
  else
    helper_.Wait();  // compresses channel k now when there is no thread
  if (k + 1 < channels_.size()) helper_.Start([this, k] { Compress(k + 1); });
  return results_[Slot(k)];
}

}  // namespace px
