// Where a write to a path lands, for the host's writer and for finding what
// an interrupted write of the module left beside its output.
#ifndef TRVX_HOSTAPP_BASE_FOLLOWLINKS_H
#define TRVX_HOSTAPP_BASE_FOLLOWLINKS_H

#include <string>

namespace hostapp {

// The file a write to `path` reaches: symbolic links at the last component
// followed, as opening the path would, to a file that may not exist yet. A
// link loop or an unreadable link is left where it is, for the system to
// report.
std::string FollowLinks(std::string path);

}  // namespace hostapp

#endif
