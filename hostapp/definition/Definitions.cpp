/*
 * Type names for parameter codes, and lookups over the recorded definition; each lookup is a
 * linear scan in definition order that returns the first match or null.
 */
#include "hostapp/definition/Definitions.h"

namespace hostapp {

std::string ParameterTypeName(int32_t typeCode) {
  switch (typeCode) {
    case API_PARTYPE_DOUBLE: return "double";
    case API_PARTYPE_BOOLEAN: return "boolean";
    case API_PARTYPE_STRING: return "string";
    case API_PARTYPE_TABLE: return "table";
    // Any code outside the four cases keeps its number, so 99 yields "type 99".
    default: return "type " + std::to_string(typeCode);
  }
}

bool IsSupportedParameterType(int32_t typeCode) {
  return typeCode == API_PARTYPE_DOUBLE || typeCode == API_PARTYPE_BOOLEAN ||
         typeCode == API_PARTYPE_STRING || typeCode == API_PARTYPE_TABLE;
}

// Only top-level parameters are searched, not table columns; with duplicate ids the earliest wins.
const ParameterDefinition* ProcessDefinition::FindParameter(std::string_view parameterId) const {
  for (const ParameterDefinition& p : parameters)
    if (p.id == parameterId) return &p;
  return nullptr;
}

const ProcessDefinition* ModuleDefinition::FindProcess(std::string_view processId) const {
  for (const ProcessDefinition& p : processes)
    if (p.id == processId) return &p;
  return nullptr;
}

const ProcessDefinition* ModuleDefinition::FindProcessByHandle(api_handle handle) const {
  // Returning early on null keeps a null handle from matching processes whose handle was never
  // set.
  if (handle == nullptr) return nullptr;
  for (const ProcessDefinition& p : processes)
    if (p.handle == handle) return &p;
  return nullptr;
}

const InterfaceDefinition* ModuleDefinition::FindInterface(std::string_view id) const {
  for (const InterfaceDefinition& i : interfaces)
    if (i.id == id) return &i;
  return nullptr;
}

std::vector<std::string> ModuleDefinition::CallNames() const {
  // The names are copies, so the result stays valid after the record is moved or cleared.
  std::vector<std::string> names;
  names.reserve(calls.size());
  for (const DefinitionCall& c : calls) names.push_back(c.function);
  return names;
}

}  // namespace hostapp
