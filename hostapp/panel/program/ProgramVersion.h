// `trvxnml-panel --version`: the program's version and the module's, on one
// line: "trvxnml-panel 1.0.5 (module TRVXnml 1.0.5)".
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_PROGRAMVERSION_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_PROGRAMVERSION_H

#include <ostream>
#include <string>

namespace hostapp::panel {

// Loads the module (`modulePath`, or the default one when empty) without a
// user interface, prints the line and returns 0; returns 2 after one line on
// `err` when the module cannot be loaded.
int PrintVersion(const std::string& modulePath, std::ostream& out, std::ostream& err);

}  // namespace hostapp::panel

#endif
