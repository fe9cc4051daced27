// "ProcessDefinition/...": the module describes its processes and their
// parameters during initialisation, inside the process definition context.
// Process setters apply to the process being defined; parameter setters to the
// table column being defined, else to the parameter. Handles passed in are the
// module's descriptors, handed back unchanged in routine calls; texts are
// copied, the caller keeps them. Registered routines stay registered for the
// life of the library. A refused call (out of context, bad argument) returns
// false and sets the host's last error (Global/LastError, Global/ErrorMessage).
#ifndef TRVX_HOST_API_PROCESSDEFINITION_H
#define TRVX_HOST_API_PROCESSDEFINITION_H

#include "host/api/Types.h"

extern "C" {

// Parameter type codes of "ProcessDefinition/BeginParameterDefinition".
enum {
  API_PARTYPE_DOUBLE = 10,
  API_PARTYPE_BOOLEAN = 11,
  API_PARTYPE_STRING = 13,
  API_PARTYPE_TABLE = 14
};

}  // extern "C"

#define TRVX_API_PROCESSDEFINITION(X)                                                              \
  /* Opens the definition of a parameter of the open process: descriptor handle, */                \
  /* 8-bit identifier, API_PARTYPE_* type. false: no process open, a parameter */                  \
  /* still open, null handle, invalid or repeated identifier, unsupported type. */                 \
  X(ProcessDefinition, BeginParameterDefinition, api_bool,                                         \
    (api_handle parameter, const char* id, int32_t type))                                          \
  /* Opens the definition of the process with descriptor `process` and 8-bit */                    \
  /* identifier `id`. false: outside the context, a process still open, null */                    \
  /* handle, invalid or repeated identifier. */                                                    \
  X(ProcessDefinition, BeginProcessDefinition, api_bool, (api_handle process, const char* id))     \
  /* Opens the definition of a column of the open table parameter (arguments as */                 \
  /* for a parameter). false: no table open, a column still open, bad arguments. */                \
  X(ProcessDefinition, BeginTableColumnDefinition, api_bool,                                       \
    (api_handle parameter, const char* id, int32_t type))                                          \
  /* Closes the open parameter. false: none open, a column still open, or it */                    \
  /* lacks routines the host needs to exchange its value. */                                       \
  X(ProcessDefinition, EndParameterDefinition, api_bool, (void))                                   \
  /* Closes the open process. false: none open, or a parameter still open. */                      \
  X(ProcessDefinition, EndProcessDefinition, api_bool, (void))                                     \
  /* Closes the open column. false: none open, or it lacks needed routines. */                     \
  X(ProcessDefinition, EndTableColumnDefinition, api_bool, (void))                                 \
  /* Opens the process definition context. false: it is already open. */                           \
  X(ProcessDefinition, EnterProcessDefinitionContext, api_bool, (void))                            \
  /* Closes the process definition context. false: not open, or a process open. */                 \
  X(ProcessDefinition, ExitProcessDefinitionContext, api_bool, (void))                             \
  /* Default of a boolean parameter. false: no boolean parameter open. */                          \
  X(ProcessDefinition, SetDefaultBooleanValue, api_bool, (api_bool value))                         \
  /* Default of a real parameter. false: no real parameter open, or value NaN. */                  \
  X(ProcessDefinition, SetDefaultNumericValue, api_bool, (double value))                           \
  /* Default of a string parameter (UTF-16). false: no string parameter open. */                   \
  X(ProcessDefinition, SetDefaultStringValue, api_bool, (const char16_t* value))                   \
  /* Former identifiers of the parameter, comma-separated, 8-bit. false: none open. */             \
  X(ProcessDefinition, SetParameterAliasIdentifiers, api_bool, (const char* aliases))              \
  /* Routine that sizes a variable-length parameter's storage. false: no */                        \
  /* parameter open, not of variable length, or routine null. */                                   \
  X(ProcessDefinition, SetParameterAllocationRoutine, api_bool,                                    \
    (api_parameter_allocation_routine))                                                            \
  /* Description of the parameter (UTF-16). false: no parameter open, text null. */                \
  X(ProcessDefinition, SetParameterDescription, api_bool, (const char16_t* text))                  \
  /* Routine that tells a variable-length parameter's length. false: no parameter */               \
  /* open, not of variable length, or routine null. */                                             \
  X(ProcessDefinition, SetParameterLengthQueryRoutine, api_bool, (api_parameter_length_routine))   \
  /* Routine that gives the address of a parameter's value in an instance (required). */           \
  /* false: no process open, or routine null. */                                                   \
  /* false: no parameter open, or routine null. */                                                 \
  X(ProcessDefinition, SetParameterLockRoutine, api_bool, (api_parameter_lock_routine))            \
  /* Process versions the parameter exists in; last 0 means open-ended. false: no */               \
  /* parameter open, or first after last. */                                                       \
  X(ProcessDefinition, SetParameterProcessVersionRange, api_bool,                                  \
    (uint32_t first, uint32_t last))                                                               \
  /* Whether the host may not write the parameter. false: no parameter open. */                    \
  X(ProcessDefinition, SetParameterReadOnly, api_bool, (api_bool readOnly))                        \
  /* Whether a value is required in saved instances. false: no parameter open. */                  \
  X(ProcessDefinition, SetParameterRequired, api_bool, (api_bool required))                        \
  /* Script comment of the parameter (UTF-16). false: no parameter open, text null. */             \
  X(ProcessDefinition, SetParameterScriptComment, api_bool, (const char16_t* text))                \
  /* Routine called after the host accessed a value through the lock routine. */                   \
  /* false: no process open, or routine null. */                                                   \
  /* false: no parameter open, or routine null. */                                                 \
  X(ProcessDefinition, SetParameterUnlockRoutine, api_bool, (api_parameter_unlock_routine))        \
  /* Routine that checks a value before the host writes it. false: no parameter */                 \
  /* open, or routine null. */                                                                     \
  X(ProcessDefinition, SetParameterValidationRoutine, api_bool,                                    \
    (api_parameter_validation_routine))                                                            \
  /* Decimal digits shown for a real parameter; -1 for as many as needed. false: no */             \
  /* real parameter open, or precision below -1. */                                                \
  X(ProcessDefinition, SetPrecision, api_bool, (int32_t precision))                                \
  /* Former identifiers of the process, comma-separated, 8-bit. false: no process */               \
  /* open, or aliases null. */                                                                     \
  X(ProcessDefinition, SetProcessAliasIdentifiers, api_bool, (const char* aliases))                \
  /* Routine that assigns one instance to another. false: no process open, or */                   \
  /* routine null. */                                                                              \
  X(ProcessDefinition, SetProcessAssignmentRoutine, api_bool, (api_instance_assign_routine))       \
  /* Routine that opens the process's documentation. false: no process open, or routine null. */   \
  X(ProcessDefinition, SetProcessBrowseDocumentationRoutine, api_bool,                             \
    (api_process_bool_routine))                                                                    \
  /* Host category of the process, 8-bit. false: no process open, or empty. */                     \
  X(ProcessDefinition, SetProcessCategory, api_bool, (const char* category))                       \
  /* Routine called once to initialise the process class. */                                       \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessClassInitializationRoutine, api_bool,                             \
    (api_process_class_init_routine))                                                              \
  /* Routine that copies an instance; the copy belongs to the host. */                             \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessClonationRoutine, api_bool, (api_instance_clone_routine))         \
  /* Routine that processes a command line for the process. */                                     \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessCommandLineProcessingRoutine, api_bool,                           \
    (api_process_command_line_routine))                                                            \
  /* Routine that creates an instance with the defaults; it belongs to the host. */                \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessCreationRoutine, api_bool, (api_process_create_routine))          \
  /* Routine that names the process's default interface (null: none). */                           \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessDefaultInterfaceSelectionRoutine, api_bool,                       \
    (api_process_interface_routine))                                                               \
  /* Description of the process (UTF-16). false: no process open, or text null. */                 \
  X(ProcessDefinition, SetProcessDescription, api_bool, (const char16_t* text))                    \
  /* Routine that destroys an instance the host owns. false: no process open, or routine null. */  \
  X(ProcessDefinition, SetProcessDestructionRoutine, api_bool, (api_instance_routine))             \
  /* Routine that edits the process's preferences. false: no process open, or routine null. */     \
  X(ProcessDefinition, SetProcessEditPreferencesRoutine, api_bool, (api_process_bool_routine))     \
  /* Routine that tells whether the process prefers global execution. */                           \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessExecutionPreferencesRoutine, api_bool,                            \
    (api_process_bool_routine))                                                                    \
  /* Routine that executes an instance on a view. false: no process open, or routine null. */      \
  X(ProcessDefinition, SetProcessExecutionRoutine, api_bool, (api_view_bool_routine))              \
  /* Routine that validates a view execution, copying a refusal reason. */                         \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessExecutionValidationRoutine, api_bool,                             \
    (api_view_validation_routine))                                                                 \
  /* Routine that executes an instance in the global context. */                                   \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessGlobalExecutionRoutine, api_bool, (api_instance_bool_routine))    \
  /* Routine that validates a global execution, copying a refusal reason. */                       \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessGlobalExecutionValidationRoutine, api_bool,                       \
    (api_instance_validation_routine))                                                             \
  /* Routine that tells whether a view execution updates the view's history. */                    \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessHistoryUpdateValidationRoutine, api_bool,                         \
    (api_view_bool_routine))                                                                       \
  /* Routine that answers an inter-process status query. */                                        \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessIPCGetStatusRoutine, api_bool,                                    \
    (api_process_ipc_status_routine))                                                              \
  /* Routine that takes parameters from another process. */                                        \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessIPCSetParametersRoutine, api_bool, (api_process_ipc_routine))     \
  /* Routine that starts the process on another process's request. */                              \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessIPCStartRoutine, api_bool, (api_process_ipc_routine))             \
  /* Routine that stops the process on another process's request. */                               \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessIPCStopRoutine, api_bool, (api_process_ipc_routine))              \
  /* Icon as an inline XPM image (array of 8-bit lines). false: no process */                      \
  /* open, or xpm null. */                                                                         \
  X(ProcessDefinition, SetProcessIconImage, api_bool, (const char** xpm))                          \
  /* Icon image file path (UTF-16). false: no process open, or path null. */                       \
  X(ProcessDefinition, SetProcessIconImageFile, api_bool, (const char16_t* path))                  \
  /* Icon as inline SVG text, 8-bit. false: no process open, or svg null. */                       \
  X(ProcessDefinition, SetProcessIconSVG, api_bool, (const char* svg))                             \
  /* Icon SVG file path (UTF-16). false: no process open, or path null. */                         \
  X(ProcessDefinition, SetProcessIconSVGFile, api_bool, (const char16_t* path))                    \
  /* Small icon as an inline XPM image. false: no process open, or xpm null. */                    \
  X(ProcessDefinition, SetProcessIconSmallImage, api_bool, (const char** xpm))                     \
  /* Small icon image file path (UTF-16). false: no process open, or path null. */                 \
  X(ProcessDefinition, SetProcessIconSmallImageFile, api_bool, (const char16_t* path))             \
  /* Routine that executes an instance on a host image. */                                         \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessImageExecutionRoutine, api_bool, (api_image_execution_routine))   \
  /* Routine that validates an image execution, copying a refusal reason. */                       \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessImageExecutionValidationRoutine, api_bool,                        \
    (api_image_validation_routine))                                                                \
  /* Routine that initialises a new instance. false: no process open, or routine null. */          \
  X(ProcessDefinition, SetProcessInitializationRoutine, api_bool, (api_instance_bool_routine))     \
  /* Routine that names the interface for an instance. false: no process open, or routine null. */ \
  X(ProcessDefinition, SetProcessInterfaceSelectionRoutine, api_bool,                              \
    (api_instance_interface_routine))                                                              \
  /* Routine that tells whether an interface can edit an instance. */                              \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessInterfaceValidationRoutine, api_bool,                             \
    (api_instance_interface_validation_routine))                                                   \
  /* Routine that tells whether a view execution can use a mask. */                                \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessMaskValidationRoutine, api_bool, (api_mask_validation_routine))   \
  /* Routine called after a view execution. false: no process open, or routine null. */            \
  X(ProcessDefinition, SetProcessPostExecutionRoutine, api_bool, (api_view_routine))               \
  /* Routine called after a global execution. false: no process open, or routine null. */          \
  X(ProcessDefinition, SetProcessPostGlobalExecutionRoutine, api_bool, (api_instance_routine))     \
  /* Routine called after the host read an instance's parameters. */                               \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessPostReadingRoutine, api_bool, (api_instance_routine))             \
  /* Routine called after the host wrote an instance's parameters. */                              \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessPostWritingRoutine, api_bool, (api_instance_routine))             \
  /* Routine called before a view execution; its false stops it. */                                \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessPreExecutionRoutine, api_bool, (api_view_bool_routine))           \
  /* Routine called before a global execution; its false stops it. */                              \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessPreGlobalExecutionRoutine, api_bool,                              \
    (api_instance_bool_routine))                                                                   \
  /* Routine called before the host reads an instance's parameters. */                             \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessPreReadingRoutine, api_bool, (api_instance_bool_routine))         \
  /* Routine called before the host writes an instance's parameters. */                            \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessPreWritingRoutine, api_bool, (api_instance_bool_routine))         \
  /* Script comment of the process (UTF-16). false: no process open, or text null. */              \
  X(ProcessDefinition, SetProcessScriptComment, api_bool, (const char16_t* text))                  \
  /* Routine that gives an instance the host's handle of it. */                                    \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessSetServerHandleRoutine, api_bool,                                 \
    (api_instance_set_server_routine))                                                             \
  /* Routine that makes a trial copy of an instance; the copy belongs to the host. */              \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessTestClonationRoutine, api_bool, (api_instance_clone_routine))     \
  /* Routine that tells how a view execution is undone. */                                         \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessUndoModeRoutine, api_bool, (api_view_undo_routine))               \
  /* Routine that validates an instance, copying a refusal reason. */                              \
  /* false: no process open, or routine null. */                                                   \
  X(ProcessDefinition, SetProcessValidationRoutine, api_bool, (api_instance_validation_routine))   \
  /* Version of the process. false: no process open. */                                            \
  X(ProcessDefinition, SetProcessVersion, api_bool, (uint32_t version))                            \
  /* Whether a real parameter is shown in scientific notation. false: no real */                   \
  /* parameter open. */                                                                            \
  X(ProcessDefinition, SetScientificNotation, api_bool, (api_bool on))                             \
  /* Characters a string parameter may hold (UTF-16). false: no string parameter */                \
  /* open, or characters null. */                                                                  \
  X(ProcessDefinition, SetStringAllowedCharacters, api_bool, (const char16_t* characters))         \
  /* Length limits of a string parameter; 0 means no limit. false: no string */                    \
  /* parameter open, or minimum above a set maximum. */                                            \
  X(ProcessDefinition, SetStringLengthLimits, api_bool, (api_size minLength, api_size maxLength))  \
  /* Row limits of a table parameter; 0 means no limit. false: no table open, or */                \
  /* minimum above a set maximum. */                                                               \
  X(ProcessDefinition, SetTableRowLimits, api_bool, (api_size minRows, api_size maxRows))          \
  /* Valid range of a real parameter. false: no real parameter open, or minimum */                 \
  /* above maximum. */                                                                             \
  X(ProcessDefinition, SetValidNumericRange, api_bool, (double minimum, double maximum))

#endif  // TRVX_HOST_API_PROCESSDEFINITION_H
