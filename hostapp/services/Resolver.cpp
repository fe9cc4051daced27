/*
 * Serves host function addresses by "Group/Function" name from a registry that is built once, on
 * the first lookup, from the two installed registration functions. A set of hidden names, guarded
 * by its own mutex, is checked before the registry. The install functions only store a pointer and
 * must run before the first lookup; afterwards they throw.
 */
#include "hostapp/services/Resolver.h"

#include <mutex>
#include <stdexcept>
#include <set>

#include "hostapp/services/ServiceRegistry.h"

namespace hostapp {

namespace {

void (*s_hostServices)(ServiceRegistry&) = nullptr;
void (*s_interfaceServices)(ServiceRegistry&) = nullptr;
bool s_registryBuilt = false;

const ServiceRegistry& Registry() {
  // Initialisation of the function-local static runs once, even with concurrent first calls. Host
  // services register first, so the interface functions can Replace names that already exist.
  static const ServiceRegistry registry = [] {
    ServiceRegistry r;
    if (s_hostServices != nullptr) s_hostServices(r);
    if (s_interfaceServices != nullptr) s_interfaceServices(r);
    // From here on, both install functions throw.
    s_registryBuilt = true;
    return r;
  }();
  return registry;
}

std::mutex s_hiddenMutex;
// std::less<> allows lookup by string_view without building a std::string.
std::set<std::string, std::less<>> s_hidden;

}  // namespace

void* ResolveHostFunction(const char* name) {
  if (name == nullptr) return nullptr;
  {
    std::lock_guard<std::mutex> lock(s_hiddenMutex);
    // Hiding affects only resolution; ImplementedHostFunctionNames still lists hidden names.
    if (s_hidden.count(std::string_view(name)) != 0) return nullptr;
  }
  return Registry().Find(name);
}

std::vector<std::string> ImplementedHostFunctionNames() { return Registry().Names(); }

void InstallHostServices(void (*registerServices)(ServiceRegistry& registry)) {
  if (s_registryBuilt)
    throw std::logic_error("host services installed after the host served a function");
  s_hostServices = registerServices;
}

void InstallInterfaceServices(void (*registerServices)(ServiceRegistry& registry)) {
  if (s_registryBuilt)
    throw std::logic_error("interface services installed after the host served a function");
  s_interfaceServices = registerServices;
}

void HideHostFunction(const std::string& name) {
  std::lock_guard<std::mutex> lock(s_hiddenMutex);
  s_hidden.insert(name);
}

void ShowHostFunction(const std::string& name) {
  std::lock_guard<std::mutex> lock(s_hiddenMutex);
  s_hidden.erase(name);
}

void ShowAllHostFunctions() {
  std::lock_guard<std::mutex> lock(s_hiddenMutex);
  s_hidden.clear();
}

bool IsHostFunctionHidden(const std::string& name) {
  std::lock_guard<std::mutex> lock(s_hiddenMutex);
  return s_hidden.count(name) != 0;
}

}  // namespace hostapp
