/*
 * Times the floor of one target in phases. Before the clock starts, Prepare builds the shuffled
 * channels, the LZ4 output buffers and a text buffer of Base64 length. Run then times touching
 * fresh memory, reading the target, compressing every channel and writing the text; Since splits
 * one clock into these back-to-back phases. Release frees the buffers and keeps only the written
 * length. Run calls Prepare and Release itself, so nothing is held between runs.
 */
#include "bench/support/Floor.h"

#include <fcntl.h>
#include <lz4.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
// Returns the seconds since t and moves t to now, so each call measures from where the previous
// one ended.
double Since(Clock::time_point& t) {
  Clock::time_point now = Clock::now();
  double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

// Byte j of every float goes to plane j. For two floats a0..a3 and b0..b3 the output is a0 b0 a1
// b1 a2 b2 a3 b3.
void Shuffle4(char* out, const float* in, size_t items) {
  const auto* b = reinterpret_cast<const char*>(in);
  for (size_t k = 0; k < items; ++k)
    for (size_t j = 0; j < 4; ++j) out[j * items + k] = b[k * 4 + j];
}

int Compress(const std::vector<char>& in, std::vector<char>& out) {
  return LZ4_compress_fast(in.data(), out.data(), int(in.size()), int(out.size()), 1);
}

}  // namespace

Floor::Floor(const Target& target, std::string scratchFile) : target_(target), scratch_(std::move(scratchFile)) {}

void Floor::Prepare() {
  const size_t pixels = size_t(target_.side) * size_t(target_.side);
  std::vector<float> surface = Surface(target_.side, target_.channels, unsigned(target_.side));
  std::vector<float> plane(pixels);
  size_t base64 = 0;
  // Image 0 holds the constant 1/ScaleOf(c) and image 1 holds BiasOf(c) minus the pixel. That
  // gives 2 x channels entries in both shuffled_ and compressed_.
  for (int image = 0; image < 2; ++image)
    for (int c = 0; c < target_.channels; ++c) {
      const float* p = surface.data() + size_t(c) * pixels;
      float s = float(1.0 / ScaleOf(c));
      double b = BiasOf(c);
      for (size_t i = 0; i < pixels; ++i) plane[i] = image == 0 ? s : float(b - double(p[i]));
      std::vector<char> shuffled(pixels * 4);
      Shuffle4(shuffled.data(), plane.data(), pixels);
      // Sized by LZ4_compressBound so compression cannot run out of room, and filled with 1 so its
      // pages are already touched.
      std::vector<char> out(size_t(LZ4_compressBound(int(shuffled.size()))), 1);
      int n = Compress(shuffled, out);  // untimed: learns the size, touches the buffer
      if (n <= 0) throw std::runtime_error("LZ4 failed");
      // Base64 turns each started group of 3 bytes into 4 characters: 10 compressed bytes give (10
      // + 2) / 3 * 4 = 16.
      base64 += (size_t(n) + 2) / 3 * 4;
      shuffled_.push_back(std::move(shuffled));
      compressed_.push_back(std::move(out));
    }
  text_.assign(base64, 'A');
}

void Floor::Release() {
  written_ = text_.size();
  // Swapping with empty containers releases their memory, which clear() would keep.
  std::vector<std::vector<char>>().swap(shuffled_);
  std::vector<std::vector<char>>().swap(compressed_);
  std::string().swap(text_);
}

Floor::~Floor() { ::unlink(scratch_.c_str()); }

FloorTimes Floor::Run() {
  Prepare();
  ::unlink(scratch_.c_str());
  ::sync();
  // Before the clock, the old scratch file is removed and pending writes are flushed. The target
  // is also read into the page cache, so no disk activity competes with the timing.
  WarmUp(target_.path);
  FloorTimes t;
  const size_t bytes = 2 * target_.PixelBytes();
  Clock::time_point at = Clock::now();

  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::runtime_error("mmap failed");
  char* images = static_cast<char*>(memory);
  // Writing once every 4096 bytes makes the kernel supply each page inside the touch phase rather
  // than later.
  for (size_t i = 0; i < bytes; i += 4096) images[i] = 1;
  t.touch = Since(at);

  int fd = ::open(target_.path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + target_.path);
  off_t size = ::lseek(fd, 0, SEEK_END);
  // The read lands at the start of the mapping, so this check keeps the file within the mapped
  // bytes.
  if (size_t(size) > bytes) throw std::runtime_error("target larger than its images");
  for (size_t done = 0; done < size_t(size);) {
    ssize_t n = ::pread(fd, images + done, size_t(size) - done, off_t(done));
    if (n <= 0) throw std::runtime_error("read failed");
    done += size_t(n);
  }
  ::close(fd);
  t.read = Since(at);

  // Compression reuses the buffers from Prepare, so the phase makes no allocation.
  for (size_t k = 0; k < shuffled_.size(); ++k)
    if (Compress(shuffled_[k], compressed_[k]) <= 0) throw std::runtime_error("LZ4 failed");
  t.lz4 = Since(at);

  fd = ::open(scratch_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + scratch_);
  for (size_t done = 0; done < text_.size();) {
    ssize_t n = ::write(fd, text_.data() + done, text_.size() - done);
    if (n <= 0) throw std::runtime_error("write failed");
    done += size_t(n);
  }
  t.write = Since(at);
  ::fsync(fd);
  t.sync = Since(at);
  ::close(fd);

  ::munmap(memory, bytes);
  Release();
  return t;
}

}  // namespace bench
