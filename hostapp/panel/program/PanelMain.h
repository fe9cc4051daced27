// The panel host's program: `trvxnml panel [OPTIONS]` runs it.
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_PANELMAIN_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_PANELMAIN_H

namespace hostapp::panel {

// argv[1...] are the panel's options. Returns the exit status: 0 when every
// script action ran, 1 when one failed, 2 for usage errors.
int RunPanelMain(int argc, char** argv);

}  // namespace hostapp::panel

#endif
