// The one way the host writes a file of its own (pictures, instance files,
// settings, the demo set): the bytes go into a hidden temporary file beside
// the target, are flushed to the disk, and only then get the target's name
// (a rename), after which the directory is flushed too. A file at the name
// stays intact until that rename, so a failure at any step - a full disk
// included - leaves it as it was, and the temporary is removed.
//
// The temporary's name is ".<name>.<pid>-<hex>.tmp", with at most the first
// 100 bytes of the target's name (cut on a UTF-8 character boundary), so it
// fits any file system's name limit whatever the target's length.
#ifndef TRVX_HOSTAPP_BASE_PENDINGFILE_H
#define TRVX_HOSTAPP_BASE_PENDINGFILE_H

#include <stdexcept>
#include <string>
#include <string_view>

namespace hostapp {

// A step of writing failed: what() is "PATH: CAUSE", PATH as the caller named it.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(const std::string& path, int code);
  const std::string& Path() const { return path_; }
  int Code() const { return code_; }
  // The system's text for Code().
  std::string Cause() const;

 private:
  std::string path_;
  int code_;
};

class PendingFile {
 public:
  enum class Existing {
    // Symbolic links at the name are followed (the link stays, the file it
    // names is replaced, keeping its permissions and, where allowed, its
    // owner). A write-protected file is not replaced (EACCES), a directory
    // cannot be (EISDIR); a device or a FIFO is written in place, a FIFO
    // without a reader failing (ENXIO) instead of blocking.
    Replace,
    // Anything at the name, a dangling link included, is never replaced:
    // Publish fails with EEXIST and the name keeps what it holds.
    Keep,
  };

  // Creates the temporary file for `path`. Throws FileWriteError.
  explicit PendingFile(const std::string& path, Existing existing = Existing::Replace);
  // Removes the temporary file unless it was published.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Each throws FileWriteError; the file can then only be discarded.
  void Write(std::string_view bytes);
  // Flushes the bytes to the disk (fsync) and closes the file.
  void Flush();
  // Gives the flushed file its name, then flushes the directory: Name(),
  // FlushDirectory(). REQUIRES: Flush().
  void Publish();
  // The two steps of Publish, for a caller that must not wait for the
  // second while it holds something up. The file is complete at its name
  // after Name(); FlushDirectory() makes the name survive a power cut.
  void Name();
  void FlushDirectory();
  // Write, Flush and Publish in one.
  void Commit();
  // Removes the temporary file (nothing once published). Never throws.
  void Discard();

  // The file that gets the bytes: `path` with its links followed (Replace).
  const std::string& Target() const { return target_; }
  // The hidden temporary file; empty when written in place or once published.
  const std::string& Temporary() const { return temporary_; }

 private:
  [[noreturn]] void Fail(int code);

  std::string path_;
  std::string target_;
  std::string temporary_;
  Existing existing_;
  int fd_ = -1;
  bool flushed_ = false;
  bool published_ = false;
  bool inPlace_ = false;  // a device or a FIFO, written where it is
};

// Writes `bytes` to `path` through a PendingFile (Replace). Throws FileWriteError.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace hostapp

#endif
