/*
 * Panel entry point that returns 2 without reading its arguments.
 */
#include "hostapp/panel/PanelMain.h"

namespace hostapp::panel {

int RunPanelMain(int, char**) { return 2; }

}  // namespace hostapp::panel
