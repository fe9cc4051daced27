// The temporary file that receives the bytes of a replacement, in the
// target's directory so that the final rename stays within one file system.
// Where the system allows, it is an unnamed file (O_TMPFILE): it vanishes
// with its descriptor however the process ends, SIGKILL included, and is
// given a hidden name only once complete, right before the rename. Where the
// file system, the kernel or a missing /proc does not allow that, it is a
// hidden named file ".<name>.<pid>-<random>.tmp" from the start: <name> is
// at most the first 100 bytes of the target's name, cut on a character
// boundary, and <pid> the writer's process id.
// Internal to the file layer; paths are UTF-8.
#ifndef TRVX_FILE_TEMPORARYFILE_H
#define TRVX_FILE_TEMPORARYFILE_H

#include <string>

namespace px {

// Creates the temporary file for a replacement of `target` (no links left at
// its last component). Returns its read-write descriptor with `name` empty
// for an unnamed file or set to its hidden name; -1 with errno set when no
// file can be created. Consults FileFaults (Create): a fault's errno is the
// creation's result, and one of the errors that mean "no unnamed files here"
// (EOPNOTSUPP, EISDIR, EINVAL) falls back to a named file.
int CreateTemporaryFile(const std::string& target, std::string& name);

// Gives the unnamed temporary file `fd` a hidden unique name beside
// `target`. Returns 0 with `name` set, or the errno of the failure (the file
// then stays unnamed). Consults FileFaults (Link).
int NameTemporaryFile(int fd, const std::string& target, std::string& name);

}  // namespace px

#endif
