// Writing a file that must not exist yet, for the host's own outputs (the
// demo set, instance files).
#ifndef TRVX_HOSTAPP_BASE_NEWFILE_H
#define TRVX_HOSTAPP_BASE_NEWFILE_H

#include <string>
#include <string_view>

namespace hostapp {

// Creates `path` with `bytes`; never replaces or follows anything at that
// name. Returns 0, or the errno of the step that failed; a file this call
// created is then removed again.
int CreateNewFile(const std::string& path, std::string_view bytes);

}  // namespace hostapp

#endif
