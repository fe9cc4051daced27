// A file by device and inode: the same file under any of its names, and the
// file a rename put at a name told from the one that was there before.
#ifndef TRVX_HOSTAPP_BASE_FILEID_H
#define TRVX_HOSTAPP_BASE_FILEID_H

#include <sys/types.h>

#include <optional>
#include <string>

namespace hostapp {

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

// The file `utf8Path` names, links followed; nullopt when there is none (an
// empty path names none).
std::optional<FileId> FileIdOf(const std::string& utf8Path);

}  // namespace hostapp

#endif
