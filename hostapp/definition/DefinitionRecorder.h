// The host's side of the definition calls a module makes during its
// initialisation: which definition is open (module, process, parameter,
// column, interface), whether a call comes where it makes sense, and a record of what
// was defined, plus every call in order, in a ModuleDefinition.
//
// The calls that open and close definitions, and the setters with checks of
// their own, are members here; the uniform setters are the templates of
// DefinitionSetters.h, built on the Open... members, Accept and Refuse. Which
// host function runs which of them is the table in DefinitionFunctions.h.
//
// Each takes the host function's name ("Group/Function") first, records the
// call under it and answers like that function: true when accepted; false
// after setting the calling thread's host error (kHostErrorState for a call
// out of context, kHostErrorInvalidArgument for a bad argument), which makes
// the module raise its API function error. Refused calls change nothing but
// are recorded too.
//
// Not thread-safe; the process-wide recorder behind the services is guarded
// by DefinitionServices.
#ifndef TRVX_HOSTAPP_DEFINITION_DEFINITIONRECORDER_H
#define TRVX_HOSTAPP_DEFINITION_DEFINITIONRECORDER_H

#include <string>

#include "hostapp/definition/Definitions.h"

namespace hostapp {

// Any parameter type, for setters that apply to parameters of every type.
inline constexpr int32_t kAnyParameterType = 0;

class DefinitionRecorder {
 public:
  // Entering the module context starts a new record. So does entering the
  // process context outside a module context (a process defined on its own).
  bool EnterModuleContext(const char* function);
  bool ExitModuleContext(const char* function);
  bool EnterProcessContext(const char* function);
  bool ExitProcessContext(const char* function);
  bool BeginProcess(const char* function, api_handle process, const char* id);
  bool EndProcess(const char* function);
  // Parameters of the open process; columns of the open table parameter.
  bool BeginParameter(const char* function, api_handle parameter, const char* id, int32_t type);
  bool EndParameter(const char* function);
  bool BeginColumn(const char* function, api_handle parameter, const char* id, int32_t type);
  bool EndColumn(const char* function);
  // Interfaces: their own context, inside the module context (after its
  // processes) or on its own, never while the process context is open.
  bool EnterInterfaceContext(const char* function);
  bool ExitInterfaceContext(const char* function);
  bool BeginInterface(const char* function, api_handle iface, const char* id);
  bool EndInterface(const char* function);
  bool SetInterfaceFeatures(const char* function, uint32_t features, uint32_t flags);

  // Setters that check their values beyond presence.
  bool SetProcessCategory(const char* function, const char* category);
  bool SetParameterVersionRange(const char* function, uint32_t first, uint32_t last);
  bool SetDefaultNumeric(const char* function, double value);
  bool SetPrecision(const char* function, int32_t precision);
  bool SetValidNumericRange(const char* function, double minimum, double maximum);

  // The open definition a setter applies to, or null after refusing
  // `function` (recorded with `detail`):
  //  - the module, inside the module context and outside a process context;
  //  - the open process, while no parameter is open;
  //  - the open column, else the open parameter, which must be of `type`
  //    unless that is kAnyParameterType.
  ModuleDefinition* OpenModule(const char* function, const std::string& detail);
  ProcessDefinition* OpenProcess(const char* function, const std::string& detail);
  ParameterDefinition* OpenParameter(const char* function, const std::string& detail,
                                     int32_t type = kAnyParameterType);
  //  - the open interface.
  InterfaceDefinition* OpenInterface(const char* function, const std::string& detail);

  // Record `function` as accepted (returns true) or refused (sets the host
  // error to `code` with `why`, returns false).
  bool Accept(const char* function, std::string detail);
  bool Refuse(const char* function, std::string detail, uint32_t code, const std::string& why);

  // What has been recorded so far.
  const ModuleDefinition& Record() const { return record_; }
  // Moves the record out and returns to the initial state (no context open).
  ModuleDefinition Take();
  void Reset();

  bool InModuleContext() const { return moduleContext_; }
  bool InProcessContext() const { return processContext_; }
  bool InInterfaceContext() const { return interfaceContext_; }

 private:
  bool CompleteParameter(const char* function, const ParameterDefinition& p);

  ModuleDefinition record_;
  bool moduleContext_ = false;
  bool processContext_ = false;
  bool interfaceContext_ = false;
  ProcessDefinition* process_ = nullptr;
  InterfaceDefinition* interface_ = nullptr;
  ParameterDefinition* parameter_ = nullptr;
  ParameterDefinition* column_ = nullptr;
};

}  // namespace hostapp

#endif
