// The image files of a folder, as the host hands them to a module that asks
// for the readable images of a dropped folder: every entry whose extension an
// installed format reads (ImageFormats.h), symbolic links followed.
#ifndef TRVX_HOSTAPP_SERVICES_IMAGEFOLDER_H
#define TRVX_HOSTAPP_SERVICES_IMAGEFOLDER_H

#include <string>
#include <vector>

namespace hostapp {

// The full paths (UTF-8) of the readable image files in `directory`: the
// directory made absolute against the working directory with "." and ".."
// resolved by name, then "/" and the entry's name. A symbolic link counts
// by its own name whatever it points to; subdirectories are entered only
// when `recursive`, after the directory's own files, and links to
// directories never. Within a directory the order is the system's. Entries
// whose names are not UTF-8, or that vanish while being looked at, are left
// out; a directory that cannot be read yields nothing.
std::vector<std::string> ReadableImageFiles(const std::string& directory, bool recursive);

// `path` made absolute against the working directory, "." and ".." resolved
// by name and repeated slashes collapsed ("/" for the root).
std::string FullPath(const std::string& path);

}  // namespace hostapp

#endif
