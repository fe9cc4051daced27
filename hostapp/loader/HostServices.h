// Every service group of the host without a user interface, in one
// registration: file formats, "Global/...", threads, definitions, processes,
// and the fallbacks of the user-interface functions. The programs install it
// (InstallHostServices, services/Resolver.h) before a module is loaded.
#ifndef TRVX_HOSTAPP_LOADER_HOSTSERVICES_H
#define TRVX_HOSTAPP_LOADER_HOSTSERVICES_H

namespace hostapp {

class ServiceRegistry;

void RegisterHostServices(ServiceRegistry& registry);

}  // namespace hostapp

#endif
