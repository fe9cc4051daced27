// The view program, trvxnml-view: `trvxnml view` runs it with
//   [--png OUT | --sheet OUT] [--common-scale] [--] FILE...
// It shows XNML files in a window, or writes the picture of one file or
// the contact sheet of many as PNG files without a display.
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_VIEWMAIN_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_VIEWMAIN_H

namespace hostapp::panel {

// argv[1...] are the options. Returns the exit status: 0 success; 1 a file
// could not be read or a picture not written; 2 a usage error, or no
// display for a window.
int RunViewMain(int argc, char** argv);

}  // namespace hostapp::panel

#endif
