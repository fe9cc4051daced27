/*
 * Destroys the wrapped instance through its process's destruction routine, when one exists.
 */
#include "hostapp/panel/driver/InterfaceInstance.h"

namespace hostapp::panel {

InterfaceInstance::~InterfaceInstance() {
  if (process_.routines.destruction != nullptr) process_.routines.destruction(handle_);
}

}  // namespace hostapp::panel
