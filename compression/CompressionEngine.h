// The state of one Compression::Compress() call: the resolved settings, the
// block layout, the bytes being compressed and the errors the workers
// report. Internal to the compression layer.
#ifndef TRVX_COMPRESSION_COMPRESSIONENGINE_H
#define TRVX_COMPRESSION_COMPRESSIONENGINE_H

#include <cstddef>
#include <mutex>
#include <vector>

#include "compression/Compression.h"
#include "core/String.h"
#include "host/Thread.h"

namespace px {

// Lives on the caller's stack for one Compress() call; no thread outlives it.
// Thread safety: workers read the shared input and write only their own
// blocks' buffers and results; the error list is guarded by the engine's
// mutex.
class CompressionEngine {
 public:
  // A worker over the block indices [first, end).
  class CompressionThread : public Thread {
   public:
    CompressionThread(CompressionEngine& engine, size_t first, size_t end)
        : engine_(engine), first_(first), end_(end) {}
    // Compresses the range; on failure stops and reports to the engine.
    // Never throws.
    void Run() override;

   private:
    CompressionEngine& engine_;
    size_t first_, end_;
  };

  // REQUIRES: data != null, size > 0; codec and workspace outlive the
  // engine. Shuffles into the codec's scratch buffer when shuffling is on.
  CompressionEngine(const Compression& codec, const void* data, size_t size, Compression::Workspace& workspace);

  // Settings resolved against the codec, without data: the block layout
  // and the output buffers a Compress() of `size` bytes needs.
  static size_t BlockSize(const Compression& codec);
  static void ReserveBlocks(const Compression& codec, Compression::Workspace& workspace, size_t size);

  // Compresses every block into the workspace and returns the subblocks in
  // block order (empty when the result does not pay off). Throws Error
  // through codec.Throw().
  Compression::SubblockViews Run(Compression::Performance* performance);

  // Adds one worker message (thread-safe).
  void ReportError(const String& message);

 private:
  void CompressRange(size_t first, size_t end);
  size_t SizeOf(size_t block) const { return block < numberOfBlocks_ ? blockSize_ : lastBlockSize_; }

  const Compression& codec_;
  Compression::Workspace& workspace_;
  int level_;
  size_t blockSize_;
  size_t numberOfBlocks_;     // full blocks
  size_t lastBlockSize_;      // the block after the full ones; may be 0
  const uint8_t* data_;       // the codec's shuffle buffer or the caller's bytes
  size_t size_;
  std::vector<size_t> stored_;  // per block: compressed size, 0 when stored uncompressed
  std::vector<String> errors_;
  std::mutex mutex_;
};

}  // namespace px

#endif
