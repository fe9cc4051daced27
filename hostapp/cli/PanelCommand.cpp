#include "hostapp/cli/PanelCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hostapp/base/ExecutableDirectory.h"
#include "hostapp/cli/ExitStatus.h"

#ifndef TRVX_PANEL_PROGRAM_NAME
#define TRVX_PANEL_PROGRAM_NAME "trvxnml-panel"
#endif

namespace hostapp {

const char kPanelUsage[] =
    "Options (read by the panel program):\n"
    "  --script FILE          run the script's actions offscreen, then exit\n"
    "  --screenshot FILE.png  save a picture of the tool window at the end\n"
    "  --pixel-ratio R        display pixel ratio (default 1)\n"
    "  --settings FILE        settings file (default ~/.config/trvxnml/settings.ini)\n"
    "  --console-log FILE     record the console text exactly as the module sent it\n"
    "  --module PATH          module library to load\n"
    "Exit status: 0 every script action ran; 1 an action failed; 2 usage error or a module\n"
    "that cannot be loaded.";

int RunPanel(const PanelArguments& arguments, std::ostream& /*out*/, std::ostream& err) {
  const std::string program = ExecutableDirectory() + "/" + TRVX_PANEL_PROGRAM_NAME;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  err.flush();
  ::execv(program.c_str(), argv.data());
  err << "trvxnml: cannot start " << program << ": " << std::strerror(errno) << "\n";
  return kExitUsage;
}

}  // namespace hostapp
