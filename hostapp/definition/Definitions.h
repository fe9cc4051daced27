// What a module told the host about itself during initialisation: its module
// routines, its processes with their routines and parameters, its interfaces
// with their routines, and the order of the definition calls it made. Plain
// values, filled by DefinitionRecorder and read by the loader, the instance
// layer and `describe`. Routines are kept in slots of their own types, so no
// caller casts them.
#ifndef TRVX_HOSTAPP_DEFINITION_DEFINITIONS_H
#define TRVX_HOSTAPP_DEFINITION_DEFINITIONS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/HostAPI.h"

namespace hostapp {

// "double", "boolean", "string", "table" for the API_PARTYPE_* codes, else
// "type <code>".
std::string ParameterTypeName(int32_t typeCode);

// True for the parameter types this host can exchange (double, boolean,
// string, table).
bool IsSupportedParameterType(int32_t typeCode);

// One parameter, or one column of a table parameter.
struct ParameterDefinition {
  api_handle handle = nullptr;  // the module's descriptor, handed back unchanged
  std::string id;
  int32_t typeCode = 0;  // API_PARTYPE_*

  uint32_t firstProcessVersion = 0;
  uint32_t lastProcessVersion = 0;
  bool required = false;
  bool readOnly = false;
  std::string aliases;
  std::u16string description;
  std::u16string scriptComment;

  // Type-specific properties; unset when the module did not send them.
  std::optional<double> defaultNumeric;
  std::optional<bool> defaultBoolean;
  std::optional<std::u16string> defaultString;
  std::optional<int32_t> precision;
  std::optional<bool> scientificNotation;
  std::optional<std::pair<double, double>> numericRange;
  std::optional<std::pair<api_size, api_size>> stringLengthLimits;
  std::optional<std::u16string> allowedCharacters;
  std::optional<std::pair<api_size, api_size>> tableRowLimits;

  api_parameter_lock_routine lock = nullptr;
  api_parameter_unlock_routine unlock = nullptr;
  api_parameter_validation_routine validation = nullptr;
  api_parameter_allocation_routine allocation = nullptr;
  api_parameter_length_routine length = nullptr;

  std::vector<ParameterDefinition> columns;  // tables only, in definition order

  bool IsTable() const { return typeCode == API_PARTYPE_TABLE; }
  bool IsString() const { return typeCode == API_PARTYPE_STRING; }
  bool IsVariableLength() const { return IsTable() || IsString(); }
};

// The routines a module registered for a process: one slot per
// "ProcessDefinition/SetProcess...Routine" setter, of that setter's argument
// type; null when the module did not register it.
struct ProcessRoutines {
  api_process_class_init_routine classInitialization = nullptr;
  api_process_create_routine creation = nullptr;
  api_instance_routine destruction = nullptr;
  api_instance_clone_routine clonation = nullptr;
  api_instance_clone_routine testClonation = nullptr;
  api_instance_set_server_routine setServerHandle = nullptr;
  api_instance_assign_routine assignment = nullptr;
  api_instance_bool_routine initialization = nullptr;
  api_instance_validation_routine validation = nullptr;
  api_process_command_line_routine commandLineProcessing = nullptr;
  api_process_bool_routine editPreferences = nullptr;
  api_process_bool_routine browseDocumentation = nullptr;
  api_process_bool_routine executionPreferences = nullptr;
  api_view_validation_routine executionValidation = nullptr;
  api_mask_validation_routine maskValidation = nullptr;
  api_view_bool_routine historyUpdateValidation = nullptr;
  api_view_undo_routine undoMode = nullptr;
  api_view_bool_routine preExecution = nullptr;
  api_view_bool_routine execution = nullptr;
  api_view_routine postExecution = nullptr;
  api_instance_validation_routine globalExecutionValidation = nullptr;
  api_instance_bool_routine preGlobalExecution = nullptr;
  api_instance_bool_routine globalExecution = nullptr;
  api_instance_routine postGlobalExecution = nullptr;
  api_image_validation_routine imageExecutionValidation = nullptr;
  api_image_execution_routine imageExecution = nullptr;
  api_process_interface_routine defaultInterfaceSelection = nullptr;
  api_instance_interface_routine interfaceSelection = nullptr;
  api_instance_interface_validation_routine interfaceValidation = nullptr;
  api_instance_bool_routine preReading = nullptr;
  api_instance_routine postReading = nullptr;
  api_instance_bool_routine preWriting = nullptr;
  api_instance_routine postWriting = nullptr;
  api_process_ipc_routine ipcStart = nullptr;
  api_process_ipc_routine ipcStop = nullptr;
  api_process_ipc_routine ipcSetParameters = nullptr;
  api_process_ipc_status_routine ipcGetStatus = nullptr;

  // The setters' names without group ("SetProcessCreationRoutine"), in the
  // order the routines were first registered; for descriptions.
  std::vector<std::string> order;
};

struct ProcessDefinition {
  api_handle handle = nullptr;  // the module's process descriptor
  std::string id;
  std::string category;
  std::optional<uint32_t> version;
  std::string aliases;
  std::u16string description;
  std::u16string scriptComment;

  // Icon sources, as sent (inline images are only noted).
  std::u16string iconSVGFile;
  std::u16string iconImageFile;
  std::u16string smallIconImageFile;
  bool hasIconSVG = false;
  bool hasIconImage = false;
  bool hasSmallIconImage = false;

  ProcessRoutines routines;
  std::vector<ParameterDefinition> parameters;  // in definition order

  // Top-level parameter by id, or null.
  const ParameterDefinition* FindParameter(std::string_view id) const;
};

// The routines a module registered for an interface: one slot per
// "InterfaceDefinition/SetInterface...Routine" setter, of that setter's
// argument type; null when the module did not register it. Each takes the
// interface's handle first (host/api/InterfaceDefinition.h).
struct InterfaceRoutines {
  api_interface_initialization_routine initialization = nullptr;
  api_interface_launch_routine launch = nullptr;
  api_interface_instantiation_routine processInstantiation = nullptr;
  api_interface_instantiation_routine processTestInstantiation = nullptr;
  api_interface_validation_routine processValidation = nullptr;
  api_interface_import_routine processImport = nullptr;
  api_interface_routine apply = nullptr;
  api_interface_routine applyGlobal = nullptr;
  api_interface_routine execute = nullptr;
  api_interface_routine cancel = nullptr;
  api_interface_bool_routine browseDocumentation = nullptr;
  api_interface_update_routine realTimePreviewUpdated = nullptr;
  api_interface_update_routine trackViewUpdated = nullptr;
  api_interface_routine editPreferences = nullptr;
  api_interface_routine reset = nullptr;
  api_interface_realtime_query_routine realTimeUpdateQuery = nullptr;
  api_interface_realtime_flags_routine realTimeGenerationFlags = nullptr;
  api_interface_realtime_generation_routine realTimeGeneration = nullptr;
  api_interface_routine realTimeCancel = nullptr;

  // The setters' names without group ("SetInterfaceLaunchRoutine"), in the
  // order the routines were first registered; for descriptions.
  std::vector<std::string> order;
};

// A process interface (the panel of a process), as the module defined it.
struct InterfaceDefinition {
  api_handle handle = nullptr;  // the module's interface, first argument of every routine
  std::string id;
  std::optional<uint32_t> version;
  std::string aliases;
  std::u16string description;
  std::optional<uint32_t> features;  // the feature bits of its standard controls

  // Icon sources, as sent (inline images are only noted).
  std::u16string iconSVGFile;
  std::u16string iconImageFile;
  bool hasIconSVG = false;
  bool hasIconImage = false;

  InterfaceRoutines routines;
};

// One definition call as the module made it. `detail` summarises the
// arguments that identify what was defined (an id, a value); `accepted` is
// what the host answered.
struct DefinitionCall {
  std::string function;  // "Group/Function"
  std::string detail;
  bool accepted = true;
};

struct ModuleDefinition {
  api_module_routine onLoad = nullptr;
  api_module_routine onUnload = nullptr;
  api_module_allocation_routine allocate = nullptr;
  api_module_deallocation_routine deallocate = nullptr;

  std::vector<ProcessDefinition> processes;      // in definition order
  std::vector<InterfaceDefinition> interfaces;  // in definition order
  std::vector<DefinitionCall> calls;             // every definition call, in order

  const ProcessDefinition* FindProcess(std::string_view id) const;
  const ProcessDefinition* FindProcessByHandle(api_handle handle) const;
  const InterfaceDefinition* FindInterface(std::string_view id) const;

  // The function names of `calls`, in order.
  std::vector<std::string> CallNames() const;
};

}  // namespace hostapp

#endif
