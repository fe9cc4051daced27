/*
 * Replaces this process with the panel program beside the executable, passing every argument after
 * `panel` unread and in order; the code after execv runs only when the start failed.
 */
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

int RunPanel(const PanelArguments& arguments, std::ostream& /*out*/, std::ostream& err) {
  const std::string program = ExecutableDirectory() + "/" + TRVX_PANEL_PROGRAM_NAME;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Flushed before execv, which discards whatever output the process still holds in buffers.
  err.flush();
  ::execv(program.c_str(), argv.data());
  err << "trvxnml: cannot start " << program << ": " << std::strerror(errno) << "\n";
  return kExitUsage;
}

}  // namespace hostapp
