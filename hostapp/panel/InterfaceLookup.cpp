// Finding the module's interface for a process among its definitions.
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/panel/PanelHost.h"

namespace hostapp::panel {

InterfaceRoutines FindInterface(const LoadedModule& module, const std::string& processId) {
  throw PanelError(module.Path() + ": the module defines no interface for " + processId);
}

}  // namespace hostapp::panel
