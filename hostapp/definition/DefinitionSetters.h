// The uniform setters of the definition groups, one template per kind, made
// for a field or routine slot of an open definition. A row of the table in
// DefinitionFunctions.h names one of them with its member, and that is all a
// setter of this kind needs:
//
//   Set<&ProcessDefinition::description>            a text, a flag or a number
//   Set<&ParameterDefinition::defaultBoolean, API_PARTYPE_BOOLEAN>
//                                                   the same for a parameter
//                                                   of that type only
//   SetLimits<&ParameterDefinition::tableRowLimits, API_PARTYPE_TABLE>
//   NoteIcon<&ProcessDefinition::hasIconSVG>        an inline icon, noted only
//   SetRoutine<&ProcessRoutines::creation>          a routine of the open
//                                                   process, interface (or
//                                                   module)
//   SetParameterRoutine<&ParameterDefinition::lock> a routine of the open
//                                                   parameter or column
//
// Each is called as Setter(recorder, "Group/Function", value...) and follows
// the recorder's rules (DefinitionRecorder.h): refused out of context or with
// a null argument; recorded either way. The argument types are those of the
// host functions, so a row whose member does not fit its function does not
// compile.
#ifndef TRVX_HOSTAPP_DEFINITION_DEFINITIONSETTERS_H
#define TRVX_HOSTAPP_DEFINITION_DEFINITIONSETTERS_H

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "hostapp/definition/CallDetail.h"
#include "hostapp/definition/DefinitionRecorder.h"
#include "hostapp/services/HostErrors.h"

namespace hostapp {

namespace setters {

// The class and value type of a data member pointer.
template <auto Member>
struct MemberOf;
template <class C, class V, V C::*Member>
struct MemberOf<Member> {
  using Class = C;
  using Value = V;
};

// The argument a host function passes for a field of type V.
template <class V>
struct ArgumentOf {
  using Type = V;
};
template <class V>
struct ArgumentOf<std::optional<V>> : ArgumentOf<V> {};
template <>
struct ArgumentOf<std::string> {
  using Type = const char*;
};
template <>
struct ArgumentOf<std::u16string> {
  using Type = const char16_t*;
};
template <>
struct ArgumentOf<bool> {
  using Type = api_bool;
};

template <auto Member>
using Argument = typename ArgumentOf<typename MemberOf<Member>::Value>::Type;
template <auto Member>
using Class = typename MemberOf<Member>::Class;

// The open definition that holds members of T.
template <class T>
T* Open(DefinitionRecorder& r, const char* function, const std::string& detail, int32_t type);
template <>
inline ModuleDefinition* Open(DefinitionRecorder& r, const char* function,
                              const std::string& detail, int32_t) {
  return r.OpenModule(function, detail);
}
template <>
inline ProcessDefinition* Open(DefinitionRecorder& r, const char* function,
                               const std::string& detail, int32_t) {
  return r.OpenProcess(function, detail);
}
template <>
inline ProcessRoutines* Open(DefinitionRecorder& r, const char* function,
                             const std::string& detail, int32_t) {
  ProcessDefinition* p = r.OpenProcess(function, detail);
  return p != nullptr ? &p->routines : nullptr;
}
template <>
inline ParameterDefinition* Open(DefinitionRecorder& r, const char* function,
                                 const std::string& detail, int32_t type) {
  return r.OpenParameter(function, detail, type);
}
template <>
inline InterfaceDefinition* Open(DefinitionRecorder& r, const char* function,
                                 const std::string& detail, int32_t) {
  return r.OpenInterface(function, detail);
}
template <>
inline InterfaceRoutines* Open(DefinitionRecorder& r, const char* function,
                               const std::string& detail, int32_t) {
  InterfaceDefinition* i = r.OpenInterface(function, detail);
  return i != nullptr ? &i->routines : nullptr;
}

// Whether the member pointers A and B, of any types, are the same member.
template <auto A, auto B>
constexpr bool IsMember() {
  if constexpr (std::is_same_v<decltype(A), decltype(B)>)
    return A == B;
  else
    return false;
}

// The function's name without its group.
inline std::string NameWithoutGroup(const char* function) {
  const std::string name(function);
  return name.substr(name.find('/') + 1);
}

}  // namespace setters

// A text, flag or number into `Field` of the open definition (a parameter of
// `Type` only, for parameter fields with a type). A null text is refused.
template <auto Field, int32_t Type = kAnyParameterType>
bool Set(DefinitionRecorder& r, const char* function, setters::Argument<Field> value) {
  const std::string detail = CallDetail(value);
  auto* target = setters::Open<setters::Class<Field>>(r, function, detail, Type);
  if (target == nullptr) return false;
  if constexpr (std::is_pointer_v<setters::Argument<Field>>) {
    if (value == nullptr) return r.Refuse(function, detail, kHostErrorInvalidArgument, "null text");
    target->*Field = value;
  } else if constexpr (std::is_same_v<setters::Argument<Field>, api_bool>) {
    target->*Field = value != 0;
  } else {
    target->*Field = value;
  }
  return r.Accept(function, detail);
}

// Lower and upper limits into `Field` (a pair) of the open parameter of
// `Type`; an upper limit of 0 means none, any other must not be below the
// lower one.
template <auto Field, int32_t Type>
bool SetLimits(DefinitionRecorder& r, const char* function, api_size lower, api_size upper) {
  const std::string detail = CallDetail(lower, upper);
  ParameterDefinition* p = r.OpenParameter(function, detail, Type);
  if (p == nullptr) return false;
  if (upper != 0 && lower > upper)
    return r.Refuse(function, detail, kHostErrorInvalidArgument, "minimum above maximum");
  p->*Field = std::make_pair(lower, upper);
  return r.Accept(function, detail);
}

// An inline icon (SVG text or image): only noted, in the flag `Field`.
template <auto Field>
bool NoteIcon(DefinitionRecorder& r, const char* function, const void* source) {
  auto* target = setters::Open<setters::Class<Field>>(r, function, "", kAnyParameterType);
  if (target == nullptr) return false;
  if (source == nullptr) return r.Refuse(function, "", kHostErrorInvalidArgument, "null icon");
  target->*Field = true;
  return r.Accept(function, "");
}

// A routine into the typed slot `Slot` of the open module, process or
// interface. A later
// registration replaces an earlier one and keeps its place in the order.
template <auto Slot>
bool SetRoutine(DefinitionRecorder& r, const char* function,
                typename setters::MemberOf<Slot>::Value routine) {
  auto* target = setters::Open<setters::Class<Slot>>(r, function, "", kAnyParameterType);
  if (target == nullptr) return false;
  if (routine == nullptr)
    return r.Refuse(function, "", kHostErrorInvalidArgument, "null routine");
  if constexpr (requires(setters::Class<Slot>& holder) { holder.order; }) {
    if (target->*Slot == nullptr) target->order.push_back(setters::NameWithoutGroup(function));
  }
  target->*Slot = routine;
  return r.Accept(function, "");
}

// A routine into the typed slot `Slot` of the open column, else parameter.
// Allocation and length routines are for variable-length parameters only.
template <auto Slot>
bool SetParameterRoutine(DefinitionRecorder& r, const char* function,
                         typename setters::MemberOf<Slot>::Value routine) {
  ParameterDefinition* p = r.OpenParameter(function, "");
  if (p == nullptr) return false;
  if (routine == nullptr)
    return r.Refuse(function, p->id, kHostErrorInvalidArgument, "null routine");
  constexpr bool kLengthRoutine = setters::IsMember<Slot, &ParameterDefinition::allocation>() ||
                                  setters::IsMember<Slot, &ParameterDefinition::length>();
  if (kLengthRoutine && !p->IsVariableLength())
    return r.Refuse(function, p->id, kHostErrorState,
                    "parameter '" + p->id + "' does not have a variable length");
  p->*Slot = routine;
  return r.Accept(function, p->id);
}

}  // namespace hostapp

#endif
