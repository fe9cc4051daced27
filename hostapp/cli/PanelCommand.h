// `trvxnml panel`: the panel host is a program of its own beside trvxnml
// (trvxnml-panel), so that the other commands never load a Qt library. Its
// options are its own; this command passes them on unread.
#ifndef TRVX_HOSTAPP_CLI_PANELCOMMAND_H
#define TRVX_HOSTAPP_CLI_PANELCOMMAND_H

#include <ostream>
#include <string>
#include <vector>

namespace hostapp {

struct PanelArguments {
  std::vector<std::string> arguments;  // everything after `panel`, in order

  bool operator==(const PanelArguments&) const = default;
};

// Replaces this process with trvxnml-panel beside the executable; returns
// kExitUsage, with the reason on `err`, only when it cannot be started.
int RunPanel(const PanelArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
