// How a TRVXnml run launched from the panel looks: its progress in the
// Process Console and its Cancel go through the run's conversion tally (the
// panel host's RunHooks), and it ends with one host line on the console
// (not in the console log, which keeps the module's text), "N of M targets
// converted in T s" (the count of `trvxnml convert`), plus "; cancelled"
// when Cancel stopped it. A run interrupted by a signal is cleaned up as an
// interrupted `convert` is.
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_TRVXNMLRUN_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_TRVXNMLRUN_H

#include <string>

#include "hostapp/trvxnml/GlobalRun.h"

namespace hostapp::panel {

// Installs the TRVXnml global launch (trvxnml/GlobalLaunch.h) with the
// panel's watch. Call at start-up, before a module is loaded.
void InstallTrvxnmlPanelLaunch();

// The run's last line: "2 of 3 targets converted in 1.4 s" (one decimal).
std::string SummaryLine(const GlobalRunResult& result, double seconds);

// For the interrupt watcher's thread (cli/InterruptWatcher.h) while the
// program may be anywhere: removes what the output the run in progress is
// writing left, if any (InterruptedWrite.h), and returns what to tell the
// user: "interrupted by SIGTERM", plus "; PATH was not written" when an output
// was left unwritten ("; PATH was written" when its rename came first).
// Thread-safe.
std::string InterruptRun(int signal);

}  // namespace hostapp::panel

#endif
