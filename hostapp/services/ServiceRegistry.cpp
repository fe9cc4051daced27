/*
 * Builds the sorted list of every declared "Group/Function" name once, from the TRVX_API_GROUPS
 * X-macro. Add checks each name against this list by binary search before storing it in an ordered
 * map, and rejects duplicates. Replace overwrites an existing entry, and Find gives null for an
 * absent name.
 */
#include "hostapp/services/ServiceRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace hostapp {

const std::vector<std::string>& DeclaredHostFunctionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
// Each group's list macro applies HOSTAPP_NAME to every function of the group.
#define HOSTAPP_NAME(Group, Function, Ret, Params) all.emplace_back(#Group "/" #Function);
#define HOSTAPP_GROUP(Group, List) List(HOSTAPP_NAME)
    TRVX_API_GROUPS(HOSTAPP_GROUP)
#undef HOSTAPP_GROUP
#undef HOSTAPP_NAME
    std::sort(all.begin(), all.end());
    return all;
  }();
  return names;
}

void ServiceRegistry::Add(const char* name, void* function) {
  const auto& declared = DeclaredHostFunctionNames();
  if (!std::binary_search(declared.begin(), declared.end(), std::string(name)))
    throw std::logic_error(std::string("host function not declared in the host API: ") + name);
  // emplace leaves an existing entry untouched and reports false, which makes a duplicate an
  // error.
  if (!functions_.emplace(name, function).second)
    throw std::logic_error(std::string("host function registered twice: ") + name);
}

void ServiceRegistry::Replace(const char* name, void* function) {
  // The name is not checked against the declared list here; only Add puts names in the map, and
  // Add has already checked them.
  auto it = functions_.find(std::string_view(name));
  if (it == functions_.end())
    throw std::logic_error(std::string("host function to replace is not registered: ") + name);
  it->second = function;
}

void* ServiceRegistry::Find(std::string_view name) const {
  auto it = functions_.find(name);
  return it == functions_.end() ? nullptr : it->second;
}

std::vector<std::string> ServiceRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(functions_.size());
  // The map is ordered, so the names come out in ascending byte order.
  for (const auto& entry : functions_) names.push_back(entry.first);
  return names;
}

}  // namespace hostapp
