// Reading the files of a contact sheet: every file with the host's XNML
// reader, reduced to the sheet's cells at once, so that only the small
// surfaces stay in memory. Files are read on as many threads as the machine
// has processors (at most 8), one file per thread at a time.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_SHEETFRAMES_H
#define TRVX_HOSTAPP_PANEL_VIEW_SHEETFRAMES_H

#include <string>
#include <vector>

#include "hostapp/panel/view/ContactSheet.h"

namespace hostapp::panel {

// One frame per path, in order; a file that cannot be read has no `file`
// and its `error` says why ("damaged XNML file: ...").
std::vector<SheetFrame> ReadSheetFrames(const std::vector<std::string>& paths);

}  // namespace hostapp::panel

#endif
