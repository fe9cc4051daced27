// Reading a panel script: a regular file of at most kMaxScriptBytes, opened
// without blocking, so that a device, a FIFO or a directory named by mistake
// is refused at once instead of being read without end or taken as empty.
#ifndef TRVX_HOSTAPP_PANEL_SCRIPT_SCRIPTFILE_H
#define TRVX_HOSTAPP_PANEL_SCRIPT_SCRIPTFILE_H

#include <cstddef>
#include <stdexcept>
#include <string>

namespace hostapp::panel {

// 1 MiB: thousands of lines, far beyond any script a person writes.
inline constexpr size_t kMaxScriptBytes = size_t(1) << 20;

class ScriptFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole text of the script at `path`. Throws ScriptFileError with one
// line naming the file and the cause ("PATH: cannot read the script: not a
// regular file", "PATH: the script is too large: N bytes, more than 1 MiB").
std::string ReadScriptFile(const std::string& path);

}  // namespace hostapp::panel

#endif
