// An instance the interface made for the host (its instantiation routine's
// copy of the instance it edits). The host owns it and destroys it with its
// process's destruction routine. Not copyable.
#ifndef TRVX_HOSTAPP_PANEL_DRIVER_INTERFACEINSTANCE_H
#define TRVX_HOSTAPP_PANEL_DRIVER_INTERFACEINSTANCE_H

#include "host/HostAPI.h"
#include "hostapp/definition/Definitions.h"

namespace hostapp::panel {

class InterfaceInstance {
 public:
  // REQUIRES: `handle` is a live instance of `process`, handed to the host.
  InterfaceInstance(const ProcessDefinition& process, api_handle handle)
      : process_(process), handle_(handle) {}
  ~InterfaceInstance();
  InterfaceInstance(const InterfaceInstance&) = delete;
  InterfaceInstance& operator=(const InterfaceInstance&) = delete;

  const ProcessDefinition& Process() const { return process_; }
  api_handle Handle() const { return handle_; }

 private:
  const ProcessDefinition& process_;
  api_handle handle_;
};

}  // namespace hostapp::panel

#endif
