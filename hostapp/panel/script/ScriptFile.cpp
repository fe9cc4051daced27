#include "hostapp/panel/script/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hostapp::panel {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadScriptFile(const std::string& path) {
  auto fail = [&path](const std::string& why) {
    return ScriptFileError(path + ": cannot read the script: " + why);
  };
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) throw fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw fail(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw fail(std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) throw fail("not a regular file");
  auto tooLarge = [&path](unsigned long long bytes) {
    return ScriptFileError(path + ": the script is too large: " + std::to_string(bytes) +
                           " bytes, more than 1 MiB");
  };
  if (static_cast<unsigned long long>(st.st_size) > kMaxScriptBytes) throw tooLarge(st.st_size);
  // The file may grow while it is read: one byte beyond the bound is enough
  // to refuse it.
  std::string text(kMaxScriptBytes + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd.Get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw fail(std::strerror(errno));
    if (n == 0) break;
    got += size_t(n);
  }
  if (got > kMaxScriptBytes) throw tooLarge(got);
  text.resize(got);
  return text;
}

}  // namespace hostapp::panel
