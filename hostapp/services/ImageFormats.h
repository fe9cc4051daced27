// The host's table of installed image file formats: which file extensions an
// installed format can read. "FileFormat/GetFileFormatByFileExtension" and
// the folder scan (ImageFolder.h) both ask here, so a file the host would
// read and a file a folder yields are the same.
#ifndef TRVX_HOSTAPP_SERVICES_IMAGEFORMATS_H
#define TRVX_HOSTAPP_SERVICES_IMAGEFORMATS_H

#include <string_view>

namespace hostapp {

// True when an installed format reads files with `extension`, dot included
// (".xisf"; letters in any case). Only XISF is installed, read-only.
bool HasImageReader(std::u16string_view extension);
// The extension of the file name `path` ends in, dot included, as the module
// takes it: from the last dot after the last '/'; empty when there is none.
std::u16string_view ImageExtension(std::u16string_view path);

}  // namespace hostapp

#endif
