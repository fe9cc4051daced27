// `trvxnml panel`: starts the panel host, a program of its own beside this
// one, so that the other commands never load a Qt library.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "hostapp/cli/Commands.h"
#include "hostapp/loader/ModuleLoader.h"

#ifndef TRVX_PANEL_PROGRAM_NAME
#define TRVX_PANEL_PROGRAM_NAME "trvxnml-panel"
#endif

namespace hostapp {

int RunPanel(const Arguments& args, std::ostream& /*out*/, std::ostream& err) {
  const std::string program = ExecutableDirectory() + "/" + TRVX_PANEL_PROGRAM_NAME;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  err.flush();
  ::execv(program.c_str(), argv.data());
  err << "trvxnml panel: cannot start " << program << ": " << std::strerror(errno) << "\n";
  return kExitUsage;
}

}  // namespace hostapp
