/*
 * Follows symbolic links at a path's last component until something else is reached, at most 40
 * hops.
 */
#include "hostapp/base/FollowLinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include "hostapp/base/PathParts.h"

namespace hostapp {

std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || size_t(n) >= link.size()) break;
    link.resize(size_t(n));
    // A relative target is read against the link's own directory: link b in /d/ naming c gives
    // /d/c.
    path = link[0] == '/' ? link : DirectoryPart(path) + link;
  }
  return path;
}

}  // namespace hostapp
