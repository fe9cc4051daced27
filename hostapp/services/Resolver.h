// The stand-in host's resolver: the address of a host function by its
// "Group/Function" name, as handed to the module at initialisation.
#ifndef TRVX_HOSTAPP_SERVICES_RESOLVER_H
#define TRVX_HOSTAPP_SERVICES_RESOLVER_H

#include <string>
#include <vector>

namespace hostapp {

class ServiceRegistry;

// The implementation of `name` (declared in host/HostAPI.h), or null when the
// host has none or the name is hidden. A null name gives null. The first
// call builds the registry from what was installed below.
// Thread-safe; matches api_function_resolver.
void* ResolveHostFunction(const char* name);

// Names the host implements, in byte order (hidden ones included).
std::vector<std::string> ImplementedHostFunctionNames();

// What the resolver serves, installed by the program at start-up before
// anything is resolved: the function that registers the host's service
// groups (RegisterHostServices, loader/HostServices.h), then, for a host with
// a user interface, the function that registers its services over the
// fallbacks of RegisterNoInterfaceServices (with HOSTAPP_REPLACE). Null goes
// back to none. Both throw std::logic_error once the resolver has served a
// name. Not thread-safe: call at start-up.
void InstallHostServices(void (*registerServices)(ServiceRegistry& registry));
void InstallInterfaceServices(void (*registerServices)(ServiceRegistry& registry));

// Test hooks for binding failures: a hidden name resolves to null until it is
// shown again. Thread-safe.
void HideHostFunction(const std::string& name);
void ShowHostFunction(const std::string& name);
void ShowAllHostFunctions();
bool IsHostFunctionHidden(const std::string& name);

}  // namespace hostapp

#endif
