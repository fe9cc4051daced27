// The targets a folder holds, by the rule of a folder dropped on the
// TRVXnml panel's target list: the folder's readable image files
// (ReadableImageFiles, services/ImageFolder.h; recursively when the drop has
// the modifier), of which only the base names beginning with "xnml_" are
// taken, in the list's order.
#ifndef TRVX_HOSTAPP_TRVXNML_FOLDERTARGETS_H
#define TRVX_HOSTAPP_TRVXNML_FOLDERTARGETS_H

#include <string>
#include <string_view>
#include <vector>

namespace hostapp {

// Full paths (UTF-8), sorted as the list sorts its rows: code unit by code
// unit of the UTF-16 paths, unsigned, a prefix first.
std::vector<std::string> FolderTargets(const std::string& directory, bool recursive);

// Whether the base name (the file name without its directories and its
// extension) begins with "xnml_", exactly and in this case.
bool HasTargetName(std::string_view path);

}  // namespace hostapp

#endif
