// Compresses the matrix channels of one XNML document one channel ahead of
// the writer: while channel k is encoded and written, channel k+1 is
// compressed on a helper thread. Two output workspaces take turns and the
// codec keeps one shuffle buffer, so the same memory serves every channel.
#ifndef TRVX_XNML_CHANNELPIPELINE_H
#define TRVX_XNML_CHANNELPIPELINE_H

#include <cstddef>
#include <vector>

#include "compression/Compression.h"
#include "compression/HelperThread.h"

namespace px {

// Used by one thread (the writer); the helper thread works only on the
// channel it was given. The destructor waits for it.
class ChannelPipeline {
 public:
  struct Channel {
    const void* data = nullptr;
    size_t size = 0;  // bytes
  };

  // REQUIRES: `codec` and the channels' bytes outlive the pipeline
  // unchanged; nobody else uses `codec` meanwhile.
  ChannelPipeline(const Compression& codec, std::vector<Channel> channels);
  ~ChannelPipeline();
  ChannelPipeline(const ChannelPipeline&) = delete;
  ChannelPipeline& operator=(const ChannelPipeline&) = delete;

  // Takes every buffer the channels will need and compresses channel 0, so
  // that running out of memory happens before anything is written. Throws
  // what Compress() throws, or std::bad_alloc.
  void Prepare();

  // The subblocks of channel k (empty: store it uncompressed), valid until
  // the next call. Starts compressing channel k+1. REQUIRES: called for
  // k = 0, 1, 2... in turn. Throws what compressing channel k threw.
  const Compression::SubblockViews& Take(size_t k);

 private:
  void Compress(size_t k);
  size_t Slot(size_t k) const { return helper_.IsConcurrent() ? k % 2 : 0; }

  const Compression& codec_;
  std::vector<Channel> channels_;
  HelperThread helper_;
  Compression::Workspace workspaces_[2];  // channel k uses workspaces_[Slot(k)]
  Compression::SubblockViews results_[2];
  bool prepared_ = false;
  size_t next_ = 0;  // the channel Take() returns next
};

}  // namespace px

#endif
