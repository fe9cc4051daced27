// Finding the module's interface for a process among its definitions.
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/panel/driver/PanelHost.h"

namespace hostapp::panel {

const InterfaceDefinition& FindInterface(const LoadedModule& module, const std::string& processId) {
  const ModuleDefinition& d = module.Definitions();
  const ProcessDefinition* process = d.FindProcess(processId);
  if (process == nullptr)
    throw PanelError(module.Path() + ": the module defines no process " + processId);
  // The platform asks the process for its default interface.
  if (auto select = process->routines.defaultInterfaceSelection; select != nullptr)
    if (api_handle handle = select(process->handle); handle != nullptr)
      for (const InterfaceDefinition& i : d.interfaces)
        if (i.handle == handle) return i;
  if (const InterfaceDefinition* i = d.FindInterface(processId)) return *i;
  throw PanelError(module.Path() + ": the module defines no interface for " + processId);
}

}  // namespace hostapp::panel
