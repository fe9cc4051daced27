#include "compression/CompressionEngine.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <new>

#include "core/Exception.h"

namespace px {

namespace {

// Makes `buffer` hold at least `size` bytes, keeping a larger one as it is:
// a reused buffer is memory whose pages are already in place.
void EnsureCapacity(ByteArray& buffer, size_t size) {
  if (buffer.Size() >= size) return;
  buffer.Clear();
  buffer = ByteArray(size);
}

}  // namespace

size_t CompressionEngine::BlockSize(const Compression& codec) {
  size_t block = codec.SubblockSize();
  return (block >= codec.MinBlockSize() && block <= codec.MaxBlockSize()) ? block : codec.MaxBlockSize();
}

void CompressionEngine::ReserveBlocks(const Compression& codec, Compression::Workspace& workspace, size_t size) {
  size_t blockSize = BlockSize(codec);
  size_t blocks = size / blockSize + 1;
  if (workspace.blocks_.size() < blocks) workspace.blocks_.resize(blocks);
  for (size_t i = 0; i < blocks; ++i) {
    size_t n = i < size / blockSize ? blockSize : size % blockSize;
    if (n > 0) EnsureCapacity(workspace.blocks_[i], std::max(n, codec.MaxCompressedBlockSize(n)));
  }
}

CompressionEngine::CompressionEngine(const Compression& codec, const void* data, size_t size,
                                     Compression::Workspace& workspace)
    : codec_(codec), workspace_(workspace), data_(static_cast<const uint8_t*>(data)), size_(size) {
  int level = codec.CompressionLevel();
  level_ = level < 1 ? codec.DefaultCompressionLevel() : std::min(level, codec.MaxCompressionLevel());

  blockSize_ = BlockSize(codec);
  numberOfBlocks_ = size / blockSize_;
  lastBlockSize_ = size % blockSize_;

  // Shuffle before splitting: block boundaries lie in the shuffled stream.
  if (codec.IsByteShufflingEnabled() && codec.ItemSize() > 1) {
    ByteArray& buffer = codec.scratch_.shuffled;
    EnsureCapacity(buffer, size);
    Compression::Shuffle(buffer.Data(), data, size, codec.ItemSize());
    data_ = buffer.Data();
  }
}

void CompressionEngine::CompressRange(size_t first, size_t end) {
  for (size_t i = first; i < end; ++i) {
    size_t size = SizeOf(i);
    if (size < codec_.MinBlockSize()) continue;  // stored uncompressed (or empty)
    // The codec writes every byte it reports; the rest of the buffer is
    // never read, so it is not cleared.
    size_t capacity = codec_.MaxCompressedBlockSize(size);
    ByteArray& out = workspace_.blocks_[i];
    EnsureCapacity(out, capacity);
    size_t n = codec_.CompressBlock(out.Data(), capacity, data_ + i * blockSize_, size, level_);
    if (n > 0 && n < size) stored_[i] = n;
  }
}

void CompressionEngine::CompressionThread::Run() {
  try {
    engine_.CompressRange(first_, end_);
  } catch (const Error& e) {
    engine_.ReportError(e.Message());
  } catch (const std::bad_alloc&) {
    engine_.ReportError("Out of memory");
  } catch (...) {
    engine_.ReportError("Unknown error");
  }
}

void CompressionEngine::ReportError(const String& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  errors_.push_back(message);
}

Compression::SubblockViews CompressionEngine::Run(Compression::Performance* performance) {
  auto start = std::chrono::steady_clock::now();

  size_t items = numberOfBlocks_ + 1;
  if (workspace_.blocks_.size() < items) workspace_.blocks_.resize(items);
  stored_.assign(items, 0);
  int maxThreads = codec_.IsParallelProcessingEnabled() ? codec_.MaxProcessors() : 1;
  // Without parallel processing there is nothing to ask the host.
  std::vector<size_t> loads =
      maxThreads <= 1 || items <= 1 ? std::vector<size_t>{items} : Thread::OptimalThreadLoads(items, 1, maxThreads);

  std::vector<std::unique_ptr<CompressionThread>> threads;
  for (size_t i = 0, first = 0; i < loads.size(); first += loads[i], ++i)
    threads.push_back(std::make_unique<CompressionThread>(*this, first, first + loads[i]));

  errors_.clear();
  if (threads.size() == 1) {
    threads[0]->Run();
  } else {
    // A thread that cannot be started is reported like a failed block;
    // threads already running are still waited for.
    for (auto& t : threads) {
      try {
        t->Start(6);
      } catch (const Error& e) {
        ReportError(e.Message());
        break;
      }
    }
    for (auto& t : threads) t->Wait();
  }

  if (!errors_.empty()) {
    String message;
    for (size_t i = 0; i < errors_.size(); ++i) {
      if (i > 0) message += u'\n';
      message += errors_[i];
    }
    codec_.Throw(message);
  }

  uint64_t accounted = 8;
  for (size_t i = 0; i < items; ++i)
    if (SizeOf(i) > 0) accounted += (stored_[i] > 0 ? stored_[i] : SizeOf(i)) + 24;
  if (accounted >= size_) return {};

  // Blocks stored uncompressed are copied only now that the result is kept,
  // into their own buffers: the views then outlive the shuffle buffer.
  Compression::SubblockViews views;
  uint64_t stored = 0;
  for (size_t i = 0; i < items; ++i) {
    size_t size = SizeOf(i);
    if (size == 0) continue;
    ByteArray& buffer = workspace_.blocks_[i];
    if (stored_[i] == 0) {
      EnsureCapacity(buffer, size);
      std::memcpy(buffer.Data(), data_ + i * blockSize_, size);
    }
    Compression::SubblockView view;
    view.data = buffer.Data();
    view.size = stored_[i] > 0 ? stored_[i] : size;
    view.uncompressedSize = size;
    stored += view.size;
    views.push_back(view);
  }

  if (performance != nullptr) {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    performance->sizeReduction = 1.0 - double(stored) / double(size_);
    performance->throughput = seconds > 0 ? double(size_) / (1024.0 * 1024.0) / seconds : 0;
    performance->numberOfThreads = int(threads.size());
  }
  return views;
}

}  // namespace px
