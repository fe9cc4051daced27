// "Global/LaunchProcessInstance", "Global/BrowseProcessDocumentation" and
// "Process/CloneProcessInstance": the host functions a module calls with its
// own process and instance handles. A global launch runs the platform's
// global sequence (GlobalExecution.h) unless a program has installed its own
// way of running that process.
#ifndef TRVX_HOSTAPP_LOADER_PROCESSSERVICES_H
#define TRVX_HOSTAPP_LOADER_PROCESSSERVICES_H

#include <functional>
#include <string>

#include "hostapp/definition/Definitions.h"

namespace hostapp {

class ServiceRegistry;

void RegisterProcessServices(ServiceRegistry& registry);

// Runs a global launch of `instance`, a live instance of `process`, in place
// of the platform's sequence, and returns the launch's result; on failure it
// has set the host's last error and told the user what it has to say.
using GlobalLaunchHandler = std::function<bool(const ProcessDefinition& process,
                                               api_handle instance)>;

// Global launches of the process `processId` go to `handler` from now on; a
// null handler goes back to the platform's sequence. Not thread-safe: call at
// start-up, before a module is loaded.
void InstallGlobalLaunchHandler(const std::string& processId, GlobalLaunchHandler handler);

}  // namespace hostapp

#endif
