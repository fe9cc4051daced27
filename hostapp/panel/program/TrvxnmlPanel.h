// What the TRVXnml application gives the panel host: the process whose
// interface it shows with its instance files, and the members of that
// interface's GUIData record, which name the controls in scripts.
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_TRVXNMLPANEL_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_TRVXNMLPANEL_H

#include <vector>

#include "hostapp/panel/driver/PanelHost.h"
#include "hostapp/panel/script/NameMap.h"

namespace hostapp::panel {

// The TRVXnml process; Import and Export read and write instance files
// (trvxnml/InstanceFile.h).
PanelProcess TrvxnmlProcess();

// The TRVXnml interface's GUIData members in declaration order.
const std::vector<GuiMember>& TrvxnmlGuiMembers();

}  // namespace hostapp::panel

#endif
