// The rules of the target list that need no host: which paths are targets,
// and the order of the rows.
#ifndef TRVX_INTERFACE_TARGETPATHS_H
#define TRVX_INTERFACE_TARGETPATHS_H

#include <vector>

#include "core/String.h"
#include "process/TRVXInstance.h"

namespace px {

// True when the base name of `path` (File::ExtractName: no folders, no
// extension) begins with "xnml_", case-sensitive; the extension is not
// looked at and the file is not touched.
bool IsTargetImagePath(const String& path);

// Sorts rows ascending by targetPath, compared code unit by code unit as
// unsigned 16-bit values, a prefix before any longer path (case-sensitive:
// "B" before "a"). Rows with equal paths end up adjacent in no defined order.
void SortTargetRows(std::vector<TRVXInstance::Item>& rows);

}  // namespace px

#endif
