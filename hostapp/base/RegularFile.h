// Reading a small file whole, as the host reads instance files, scripts,
// settings and XNML files: a regular file only, opened without blocking so
// that a FIFO is refused at once instead of waited on, and never more than a
// bound, also when the file grows while it is read.
#ifndef TRVX_HOSTAPP_BASE_REGULARFILE_H
#define TRVX_HOSTAPP_BASE_REGULARFILE_H

#include <cstdint>
#include <stdexcept>
#include <string>

namespace hostapp {

// Closes the descriptor it holds (none: negative) when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Why a file could not be read whole; what() is the cause alone, without the
// path: the system's text, "not a regular file", or "N bytes" for TooLarge.
class RegularFileError : public std::runtime_error {
 public:
  enum class Kind {
    Open,        // `code` says why it could not be opened
    Status,      // its status could not be read (`code`)
    Directory,   // a directory (the cause is the system's text for EISDIR)
    NotRegular,  // a FIFO, a device, a socket
    TooLarge,    // more than the bound: `bytes`, as far as they were seen
    Read,        // a read failed (`code`)
  };
  RegularFileError(Kind kind, int code, uint64_t bytes);
  Kind kind;
  int code;        // the errno, 0 when there is none
  uint64_t bytes;  // TooLarge only
};

// The bytes of the regular file at `path`. Throws RegularFileError.
std::string ReadRegularFile(const std::string& path, uint64_t limit);

// At most the first `count` bytes of the regular file at `path`; empty when
// it is no regular file or cannot be read. For telling what a file is.
std::string ReadFileHead(const std::string& path, size_t count);

}  // namespace hostapp

#endif
