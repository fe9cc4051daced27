/*
 * Registers every service group of the host without a user interface into one registry, one group
 * after another.
 */
#include "hostapp/loader/HostServices.h"

#include "hostapp/definition/DefinitionServices.h"
#include "hostapp/loader/ProcessServices.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp {

void RegisterHostServices(ServiceRegistry& registry) {
  RegisterFileFormatServices(registry);
  RegisterGlobalServices(registry);
  RegisterThreadServices(registry);
  RegisterDefinitionServices(registry);
  RegisterProcessServices(registry);
  RegisterNoInterfaceServices(registry);
}

}  // namespace hostapp
