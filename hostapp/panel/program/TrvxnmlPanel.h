// What the TRVXnml application gives the panel host: the process whose
// interface it shows with its instance files, and the members of that
// interface's GUIData record, which name the controls in scripts.
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_TRVXNMLPANEL_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_TRVXNMLPANEL_H

#include <string>
#include <vector>

#include "hostapp/panel/driver/PanelHost.h"
#include "hostapp/panel/script/NameMap.h"

namespace hostapp::panel {

// The TRVXnml process; Import and Export read and write instance files
// (trvxnml/InstanceFile.h); its documentation is TrvxnmlDocumentationPath().
PanelProcess TrvxnmlProcess();

// Where the process's HTML page is looked for, in order: beside the
// executable (the build tree), then in TRVX_INSTALLED_DATA_DIR relative to
// the executable's directory (an installation, wherever it was moved).
std::vector<std::string> TrvxnmlDocumentationCandidates();
// The first candidate that exists; the installed place when none does, so
// that the error names where an installation puts it.
std::string TrvxnmlDocumentationPath();

// The TRVXnml interface's GUIData members in declaration order.
const std::vector<GuiMember>& TrvxnmlGuiMembers();

}  // namespace hostapp::panel

#endif
