/*
 * Implements ByteSource twice: over a file descriptor read with pread, and over an owned string.
 * Both check each requested range against the size fixed at creation before copying anything.
 * pread reads at an explicit offset and leaves no shared file position, so concurrent Read calls
 * do not disturb each other.
 */
#include "hostapp/xisf/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hostapp/xisf/XisfTypes.h"

namespace hostapp::xisf {
namespace {

void CheckRange(uint64_t offset, size_t size, uint64_t total) {
  // Comparing size with total - offset, instead of offset + size with total, cannot wrap. With
  // offset 10, size 5 and total 12, 5 > 2 throws.
  if (offset > total || size > total - offset)
    throw XisfError("read at " + std::to_string(offset) + "+" + std::to_string(size) +
                    " lies outside the file (size " + std::to_string(total) + ")");
}

class FileSource : public ByteSource {
 public:
  // size is what fstat reported at open; a file that shrinks afterwards is detected in Read.
  FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~FileSource() override { ::close(fd_); }
  uint64_t Size() const override { return size_; }
  void Read(uint64_t offset, size_t size, uint8_t* out) const override {
    CheckRange(offset, size, size_);
    while (size > 0) {
      ssize_t n = ::pread(fd_, out, size, off_t(offset));
      // A read interrupted by a signal is retried with the same range.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw XisfError(std::string("read error: ") + std::strerror(errno));
      // End of file before the range is filled means the file is now shorter than size_ says.
      if (n == 0) throw XisfError("the file became shorter while it was read");
      out += n;
      offset += uint64_t(n);
      size -= size_t(n);
    }
  }

 private:
  int fd_;
  uint64_t size_;
};

class BufferSource : public ByteSource {
 public:
  explicit BufferSource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  void Read(uint64_t offset, size_t size, uint8_t* out) const override {
    CheckRange(offset, size, bytes_.size());
    if (size > 0) std::memcpy(out, bytes_.data() + offset, size);
  }

 private:
  std::string bytes_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::string& utf8Path) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  int fd = ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw XisfError(std::string("cannot open the file: ") + std::strerror(errno));
  struct stat st {};
  // fstat examines the descriptor already opened, so the type check and the later reads concern
  // the same file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw XisfError("not a regular file");
  }
  return std::make_unique<FileSource>(fd, uint64_t(st.st_size));
}

std::unique_ptr<ByteSource> MemorySource(std::string bytes) {
  return std::make_unique<BufferSource>(std::move(bytes));
}

}  // namespace hostapp::xisf
