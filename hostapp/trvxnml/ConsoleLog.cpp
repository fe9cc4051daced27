#include "hostapp/trvxnml/ConsoleLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <exception>

#include "hostapp/console/HostConsole.h"

namespace hostapp {

namespace {

// Whether the file at `path` begins with the XISF signature.
bool IsXisfImage(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char head[8] = {};
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  return n == ssize_t(sizeof head) && std::memcmp(head, "XISF0100", sizeof head) == 0;
}

}  // namespace

void OpenConsoleLog(const std::string& path) {
  if (IsXisfImage(path)) throw ConsoleLogError(path + ": the console log cannot be an XISF image");
  try {
    HostConsole::Instance().OpenRawLog(path);
  } catch (const std::exception& e) {
    throw ConsoleLogError(path + ": " + e.what());
  }
}

}  // namespace hostapp
