/*
 * Checks a module's definition calls one at a time and builds a ModuleDefinition from the accepted
 * ones. Every handler ends in Accept or Refuse, so each call, accepted or not, lands in
 * record_.calls, and a refusal also sets the host error. Three context flags say which definition
 * context is open. The cursors process_, interface_, parameter_ and column_ point at the entries
 * being defined inside record_'s vectors. Calls must nest as context, process or interface,
 * parameter, column, each closed before its parent; Take hands over the finished record and resets
 * all state.
 */
#include "hostapp/definition/DefinitionRecorder.h"

#include <cmath>

#include "hostapp/definition/CallDetail.h"
#include "hostapp/services/HostErrors.h"

namespace hostapp {

namespace {

// An identifier is an ASCII letter or underscore followed by letters, digits or underscores:
// "_gain2" passes, while "2gain", "a-b", the empty text and null fail.
bool IsIdentifier(const char* id) {
  if (id == nullptr || *id == '\0') return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(id[0])) return false;
  for (const char* p = id + 1; *p != '\0'; ++p)
    if (!letter(*p) && !(*p >= '0' && *p <= '9')) return false;
  return true;
}

}  // namespace

// Appends the call as accepted and returns true, so a handler can end with return Accept(...).
bool DefinitionRecorder::Accept(const char* function, std::string detail) {
  record_.calls.push_back({function, std::move(detail), true});
  return true;
}

// Appends the call as refused and sets the host error to the function name, a colon and the
// reason, e.g. "ProcessDefinition/BeginProcessDefinition: process defined twice". It returns false
// for the handler to pass on.
bool DefinitionRecorder::Refuse(const char* function, std::string detail, uint32_t code,
                                const std::string& why) {
  record_.calls.push_back({function, std::move(detail), false});
  SetHostError(code, std::string(function) + ": " + why);
  return false;
}

// ---------------------------------------------------------------------------
// Contexts and processes

bool DefinitionRecorder::EnterModuleContext(const char* f) {
  // A module context must be the outermost one, so it is refused while any context is open; Reset
  // then drops whatever an earlier definition left in the record.
  if (moduleContext_ || processContext_ || interfaceContext_)
    return Refuse(f, "", kHostErrorState, "a definition context is already open");
  Reset();
  moduleContext_ = true;
  return Accept(f, "");
}

bool DefinitionRecorder::ExitModuleContext(const char* f) {
  // The module context closes last: it is refused while a process or interface context is still
  // open inside it.
  if (!moduleContext_) return Refuse(f, "", kHostErrorState, "no module definition context");
  if (processContext_)
    return Refuse(f, "", kHostErrorState, "the process definition context is still open");
  if (interfaceContext_)
    return Refuse(f, "", kHostErrorState, "the interface definition context is still open");
  moduleContext_ = false;
  return Accept(f, "");
}

bool DefinitionRecorder::EnterProcessContext(const char* f) {
  if (processContext_)
    return Refuse(f, "", kHostErrorState, "the process definition context is already open");
  if (interfaceContext_)
    return Refuse(f, "", kHostErrorState, "the interface definition context is open");
  // Outside a module context, a process context starts a fresh record; inside one, its processes
  // join the module's record, so the module's routines are kept.
  if (!moduleContext_) Reset();
  processContext_ = true;
  return Accept(f, "");
}

bool DefinitionRecorder::ExitProcessContext(const char* f) {
  if (!processContext_) return Refuse(f, "", kHostErrorState, "no process definition context");
  // Every process must be ended before its context can close; the refusal names the one still
  // open.
  if (process_ != nullptr)
    return Refuse(f, "", kHostErrorState, "process '" + process_->id + "' is still open");
  processContext_ = false;
  return Accept(f, "");
}

bool DefinitionRecorder::BeginProcess(const char* f, api_handle process, const char* id) {
  // The detail is built before any check so that a refusal records the identifier too, as "(null)"
  // when id is null.
  const std::string detail = CallDetail(id);
  if (!processContext_)
    return Refuse(f, detail, kHostErrorState, "outside the process definition context");
  if (process_ != nullptr)
    return Refuse(f, detail, kHostErrorState, "process '" + process_->id + "' is still open");
  if (process == nullptr)
    return Refuse(f, detail, kHostErrorInvalidArgument, "null process handle");
  if (!IsIdentifier(id))
    return Refuse(f, detail, kHostErrorInvalidArgument, "invalid process identifier");
  if (record_.FindProcess(id) != nullptr)
    return Refuse(f, detail, kHostErrorInvalidArgument, "process defined twice");
  ProcessDefinition p;
  p.handle = process;
  p.id = id;
  record_.processes.push_back(std::move(p));
  // process_ may point at back() because processes is only appended to while no process, and so no
  // parameter or column, is open; a reallocation therefore moves nothing a cursor points at.
  process_ = &record_.processes.back();
  return Accept(f, detail);
}

bool DefinitionRecorder::EndProcess(const char* f) {
  // OpenProcess refuses while a parameter is still open, so a process cannot end with an
  // unfinished parameter; the accepted call records the process id as its detail.
  if (OpenProcess(f, "") == nullptr) return false;
  const std::string id = process_->id;
  process_ = nullptr;
  return Accept(f, id);
}

ModuleDefinition* DefinitionRecorder::OpenModule(const char* f, const std::string& detail) {
  // Module-level setters are accepted only while the module context is the one context open, and
  // they write into the record itself.
  if (!moduleContext_ || processContext_ || interfaceContext_) {
    Refuse(f, detail, kHostErrorState, "outside the module definition context");
    return nullptr;
  }
  return &record_;
}

ProcessDefinition* DefinitionRecorder::OpenProcess(const char* f, const std::string& detail) {
  // Process-level setters share these checks: they are refused while a parameter is open, so they
  // go before BeginParameter or after its EndParameter.
  if (process_ == nullptr) {
    Refuse(f, detail, kHostErrorState, "no process definition is open");
    return nullptr;
  }
  if (parameter_ != nullptr) {
    Refuse(f, detail, kHostErrorState, "parameter '" + parameter_->id + "' is still open");
    return nullptr;
  }
  return process_;
}

bool DefinitionRecorder::SetProcessCategory(const char* f, const char* category) {
  ProcessDefinition* p = OpenProcess(f, CallDetail(category));
  if (p == nullptr) return false;
  // OpenProcess runs first, so with no open process the call is refused for that reason even when
  // the category is also empty.
  if (category == nullptr || *category == '\0')
    return Refuse(f, CallDetail(category), kHostErrorInvalidArgument, "empty category");
  p->category = category;
  return Accept(f, category);
}

// ---------------------------------------------------------------------------
// Parameters and columns

bool DefinitionRecorder::BeginParameter(const char* f, api_handle parameter, const char* id,
                                        int32_t type) {
  // The detail joins the id and the type's name so that a refusal shows what was asked for.
  const std::string detail = CallDetail(id) + " " + ParameterTypeName(type);
  if (OpenProcess(f, detail) == nullptr) return false;
  if (parameter == nullptr)
    return Refuse(f, detail, kHostErrorInvalidArgument, "null parameter handle");
  if (!IsIdentifier(id))
    return Refuse(f, detail, kHostErrorInvalidArgument, "invalid parameter identifier");
  if (!IsSupportedParameterType(type))
    return Refuse(f, detail, kHostErrorInvalidArgument, "unsupported parameter type");
  if (process_->FindParameter(id) != nullptr)
    return Refuse(f, detail, kHostErrorInvalidArgument, "parameter defined twice");
  ParameterDefinition p;
  p.handle = parameter;
  p.id = id;
  p.typeCode = type;
  // Same cursor rule as in BeginProcess: parameters only grows while no parameter is open.
  process_->parameters.push_back(std::move(p));
  parameter_ = &process_->parameters.back();
  return Accept(f, detail);
}

// Runs for columns as well as parameters. It returns true without recording, so the caller's
// Accept is the call's one entry.
bool DefinitionRecorder::CompleteParameter(const char* f, const ParameterDefinition& p) {
  // A parameter the host could not exchange is a module bug; refuse it here
  // rather than fail later on first use.
  if (p.lock == nullptr)
    return Refuse(f, p.id, kHostErrorState, "parameter '" + p.id + "' has no lock routine");
  if (p.IsVariableLength() && (p.allocation == nullptr || p.length == nullptr))
    return Refuse(f, p.id, kHostErrorState,
                  "variable-length parameter '" + p.id + "' needs allocation and length routines");
  if (p.IsTable() && p.columns.empty())
    return Refuse(f, p.id, kHostErrorState, "table '" + p.id + "' has no columns");
  return true;
}

bool DefinitionRecorder::EndParameter(const char* f) {
  if (parameter_ == nullptr)
    return Refuse(f, "", kHostErrorState, "no parameter definition is open");
  // A table's last column must be ended before the table itself.
  if (column_ != nullptr)
    return Refuse(f, "", kHostErrorState, "column '" + column_->id + "' is still open");
  if (!CompleteParameter(f, *parameter_)) return false;
  const std::string id = parameter_->id;
  parameter_ = nullptr;
  return Accept(f, id);
}

bool DefinitionRecorder::BeginColumn(const char* f, api_handle parameter, const char* id,
                                     int32_t type) {
  const std::string detail = CallDetail(id) + " " + ParameterTypeName(type);
  // Columns exist only inside an open table parameter, and a column can never itself be a table.
  if (parameter_ == nullptr || !parameter_->IsTable())
    return Refuse(f, detail, kHostErrorState, "no table parameter definition is open");
  if (column_ != nullptr)
    return Refuse(f, detail, kHostErrorState, "column '" + column_->id + "' is still open");
  if (parameter == nullptr)
    return Refuse(f, detail, kHostErrorInvalidArgument, "null parameter handle");
  if (!IsIdentifier(id))
    return Refuse(f, detail, kHostErrorInvalidArgument, "invalid column identifier");
  if (!IsSupportedParameterType(type) || type == API_PARTYPE_TABLE)
    return Refuse(f, detail, kHostErrorInvalidArgument, "unsupported column type");
  // Column ids need to be unique only within their table.
  for (const ParameterDefinition& c : parameter_->columns)
    if (c.id == id) return Refuse(f, detail, kHostErrorInvalidArgument, "column defined twice");
  ParameterDefinition c;
  c.handle = parameter;
  c.id = id;
  c.typeCode = type;
  parameter_->columns.push_back(std::move(c));
  column_ = &parameter_->columns.back();
  return Accept(f, detail);
}

bool DefinitionRecorder::EndColumn(const char* f) {
  if (column_ == nullptr) return Refuse(f, "", kHostErrorState, "no column definition is open");
  if (!CompleteParameter(f, *column_)) return false;
  const std::string id = column_->id;
  column_ = nullptr;
  return Accept(f, id);
}

ParameterDefinition* DefinitionRecorder::OpenParameter(const char* f, const std::string& detail,
                                                       int32_t type) {
  // Between BeginColumn and EndColumn the parameter setters act on the column, otherwise on the
  // parameter. kAnyParameterType skips the type check, which SetParameterVersionRange relies on.
  ParameterDefinition* target = column_ != nullptr ? column_ : parameter_;
  if (target == nullptr) {
    Refuse(f, detail, kHostErrorState, "no parameter definition is open");
    return nullptr;
  }
  if (type != kAnyParameterType && target->typeCode != type) {
    Refuse(f, detail, kHostErrorState,
           "parameter '" + target->id + "' is not of type " + ParameterTypeName(type));
    return nullptr;
  }
  return target;
}

bool DefinitionRecorder::SetParameterVersionRange(const char* f, uint32_t first, uint32_t last) {
  const std::string detail = CallDetail(first, last);
  ParameterDefinition* p = OpenParameter(f, detail);
  if (p == nullptr) return false;
  // A last of 0 skips the order check: (5, 0) is accepted, (5, 2) is refused and (2, 5) is
  // accepted.
  if (last != 0 && first > last)
    return Refuse(f, detail, kHostErrorInvalidArgument, "first version after last");
  p->firstProcessVersion = first;
  p->lastProcessVersion = last;
  return Accept(f, detail);
}

bool DefinitionRecorder::SetDefaultNumeric(const char* f, double value) {
  ParameterDefinition* p = OpenParameter(f, CallDetail(value), API_PARTYPE_DOUBLE);
  if (p == nullptr) return false;
  // NaN is refused and recorded as "nan"; infinities pass.
  if (std::isnan(value)) return Refuse(f, "nan", kHostErrorInvalidArgument, "not a number");
  p->defaultNumeric = value;
  return Accept(f, CallDetail(value));
}

bool DefinitionRecorder::SetPrecision(const char* f, int32_t precision) {
  ParameterDefinition* p = OpenParameter(f, CallDetail(precision), API_PARTYPE_DOUBLE);
  if (p == nullptr) return false;
  // -1 is the lowest precision accepted: -1 passes and -2 is refused.
  if (precision < -1)
    return Refuse(f, CallDetail(precision), kHostErrorInvalidArgument, "precision below -1");
  p->precision = precision;
  return Accept(f, CallDetail(precision));
}

bool DefinitionRecorder::SetValidNumericRange(const char* f, double minimum, double maximum) {
  const std::string detail = CallDetail(minimum, maximum);
  ParameterDefinition* p = OpenParameter(f, detail, API_PARTYPE_DOUBLE);
  if (p == nullptr) return false;
  // Written as a negation so that NaN on either side is refused too, since (1, NaN) compares
  // false; equal bounds such as (3, 3) pass.
  if (!(minimum <= maximum))
    return Refuse(f, detail, kHostErrorInvalidArgument, "minimum above maximum");
  p->numericRange = std::make_pair(minimum, maximum);
  return Accept(f, detail);
}

// ---------------------------------------------------------------------------
// Interfaces

bool DefinitionRecorder::EnterInterfaceContext(const char* f) {
  if (interfaceContext_)
    return Refuse(f, "", kHostErrorState, "the interface definition context is already open");
  if (processContext_)
    return Refuse(f, "", kHostErrorState, "the process definition context is open");
  // Mirrors EnterProcessContext: the two contexts exclude each other, and opening one starts a
  // fresh record only outside a module context.
  if (!moduleContext_) Reset();
  interfaceContext_ = true;
  return Accept(f, "");
}

bool DefinitionRecorder::ExitInterfaceContext(const char* f) {
  if (!interfaceContext_) return Refuse(f, "", kHostErrorState, "no interface definition context");
  if (interface_ != nullptr)
    return Refuse(f, "", kHostErrorState, "interface '" + interface_->id + "' is still open");
  interfaceContext_ = false;
  return Accept(f, "");
}

bool DefinitionRecorder::BeginInterface(const char* f, api_handle iface, const char* id) {
  const std::string detail = CallDetail(id);
  if (!interfaceContext_)
    return Refuse(f, detail, kHostErrorState, "outside the interface definition context");
  if (interface_ != nullptr)
    return Refuse(f, detail, kHostErrorState, "interface '" + interface_->id + "' is still open");
  if (iface == nullptr)
    return Refuse(f, detail, kHostErrorInvalidArgument, "null interface handle");
  if (!IsIdentifier(id))
    return Refuse(f, detail, kHostErrorInvalidArgument, "invalid interface identifier");
  if (record_.FindInterface(id) != nullptr)
    return Refuse(f, detail, kHostErrorInvalidArgument, "interface defined twice");
  InterfaceDefinition i;
  i.handle = iface;
  i.id = id;
  record_.interfaces.push_back(std::move(i));
  interface_ = &record_.interfaces.back();
  return Accept(f, detail);
}

bool DefinitionRecorder::EndInterface(const char* f) {
  // OpenInterface refuses when no interface is open; the accepted call records the interface id.
  if (OpenInterface(f, "") == nullptr) return false;
  // The host cannot open an interface it cannot launch.
  if (interface_->routines.initialization == nullptr || interface_->routines.launch == nullptr)
    return Refuse(f, interface_->id, kHostErrorState,
                  "interface '" + interface_->id + "' has no initialization or launch routine");
  const std::string id = interface_->id;
  interface_ = nullptr;
  return Accept(f, id);
}

InterfaceDefinition* DefinitionRecorder::OpenInterface(const char* f, const std::string& detail) {
  if (interface_ == nullptr) {
    Refuse(f, detail, kHostErrorState, "no interface definition is open");
    return nullptr;
  }
  return interface_;
}

bool DefinitionRecorder::SetInterfaceFeatures(const char* f, uint32_t features, uint32_t flags) {
  const std::string detail = CallDetail(features, flags);
  InterfaceDefinition* i = OpenInterface(f, detail);
  if (i == nullptr) return false;
  // Only features is stored; any nonzero flags value, as in (3, 1), is refused.
  if (flags != 0) return Refuse(f, detail, kHostErrorInvalidArgument, "reserved flags not 0");
  i->features = features;
  return Accept(f, detail);
}

// ---------------------------------------------------------------------------

ModuleDefinition DefinitionRecorder::Take() {
  // The record is moved out and then reset, so the contexts and the cursors into the old record's
  // vectors are cleared and the next definition starts empty.
  ModuleDefinition out = std::move(record_);
  Reset();
  return out;
}

void DefinitionRecorder::Reset() {
  record_ = ModuleDefinition();
  moduleContext_ = false;
  processContext_ = false;
  interfaceContext_ = false;
  process_ = nullptr;
  interface_ = nullptr;
  parameter_ = nullptr;
  column_ = nullptr;
}

}  // namespace hostapp
