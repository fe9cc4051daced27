// The definition host functions, once each: what the recorder does for
// "Group/Function". DefinitionServices makes from every row the C function
// registered under that name, with the declared type
// HostAPI_<Group>_<Function>_fn; it calls the handler as
// Handler(recorder, "Group/Function", arguments...) under the recorder's lock.
//
//   X(Group, Function, Handler...)   (a handler may hold commas: X takes it
//                                     as its variadic rest)
//
// Handlers are the recorder's members (contexts, and setters that check their
// values) or the templates of DefinitionSetters.h. A new definition group is
// its rows plus the definition it fills (Definitions.h, with a routine slots
// struct keeping `order`), the recorder's calls that open and close it and an
// Open... member, and the setters::Open specialisations that reach it. Rows
// are in byte order of the names.
#ifndef TRVX_HOSTAPP_DEFINITION_DEFINITIONFUNCTIONS_H
#define TRVX_HOSTAPP_DEFINITION_DEFINITIONFUNCTIONS_H

#include "hostapp/definition/DefinitionRecorder.h"
#include "hostapp/definition/DefinitionSetters.h"

// Interface rows. Begin/End and Enter/Exit go to recorder members, so EndInterfaceDefinition is
// refused until SetInterfaceInitializationRoutine and SetInterfaceLaunchRoutine have filled their
// slots. SetInterfaceFeatures goes to the recorder, which refuses nonzero flags.
// Set<&InterfaceDefinition::...> rows name a field of the definition itself, and
// SetRoutine<&InterfaceRoutines::...> rows name a slot of its routines struct. Icon rows come in
// pairs: the NoteIcon row names only a has... flag, and the ...File row names the file field. In
// byte order uppercase comes before lowercase and a prefix before its longer names, so
// SetInterfaceIconImage precedes SetInterfaceIconImageFile, which precedes SetInterfaceIconSVG.
#define HOSTAPP_INTERFACE_DEFINITION_FUNCTIONS(X)                                                  \
  X(InterfaceDefinition, BeginInterfaceDefinition, &DefinitionRecorder::BeginInterface)            \
  X(InterfaceDefinition, EndInterfaceDefinition, &DefinitionRecorder::EndInterface)                \
  X(InterfaceDefinition, EnterInterfaceDefinitionContext,                                          \
    &DefinitionRecorder::EnterInterfaceContext)                                                    \
  X(InterfaceDefinition, ExitInterfaceDefinitionContext,                                           \
    &DefinitionRecorder::ExitInterfaceContext)                                                     \
  X(InterfaceDefinition, SetInterfaceAliasIdentifiers, &Set<&InterfaceDefinition::aliases>)        \
  X(InterfaceDefinition, SetInterfaceApplyGlobalRoutine,                                           \
    &SetRoutine<&InterfaceRoutines::applyGlobal>)                                                  \
  X(InterfaceDefinition, SetInterfaceApplyRoutine, &SetRoutine<&InterfaceRoutines::apply>)         \
  X(InterfaceDefinition, SetInterfaceBrowseDocumentationRoutine,                                   \
    &SetRoutine<&InterfaceRoutines::browseDocumentation>)                                          \
  X(InterfaceDefinition, SetInterfaceCancelRoutine, &SetRoutine<&InterfaceRoutines::cancel>)       \
  X(InterfaceDefinition, SetInterfaceDescription, &Set<&InterfaceDefinition::description>)         \
  X(InterfaceDefinition, SetInterfaceEditPreferencesRoutine,                                       \
    &SetRoutine<&InterfaceRoutines::editPreferences>)                                              \
  X(InterfaceDefinition, SetInterfaceExecuteRoutine, &SetRoutine<&InterfaceRoutines::execute>)     \
  X(InterfaceDefinition, SetInterfaceFeatures, &DefinitionRecorder::SetInterfaceFeatures)          \
  X(InterfaceDefinition, SetInterfaceIconImage, &NoteIcon<&InterfaceDefinition::hasIconImage>)     \
  X(InterfaceDefinition, SetInterfaceIconImageFile, &Set<&InterfaceDefinition::iconImageFile>)     \
  X(InterfaceDefinition, SetInterfaceIconSVG, &NoteIcon<&InterfaceDefinition::hasIconSVG>)         \
  X(InterfaceDefinition, SetInterfaceIconSVGFile, &Set<&InterfaceDefinition::iconSVGFile>)         \
  X(InterfaceDefinition, SetInterfaceInitializationRoutine,                                        \
    &SetRoutine<&InterfaceRoutines::initialization>)                                               \
  X(InterfaceDefinition, SetInterfaceLaunchRoutine, &SetRoutine<&InterfaceRoutines::launch>)       \
  X(InterfaceDefinition, SetInterfaceProcessImportRoutine,                                         \
    &SetRoutine<&InterfaceRoutines::processImport>)                                                \
  X(InterfaceDefinition, SetInterfaceProcessInstantiationRoutine,                                  \
    &SetRoutine<&InterfaceRoutines::processInstantiation>)                                         \
  X(InterfaceDefinition, SetInterfaceProcessTestInstantiationRoutine,                              \
    &SetRoutine<&InterfaceRoutines::processTestInstantiation>)                                     \
  X(InterfaceDefinition, SetInterfaceProcessValidationRoutine,                                     \
    &SetRoutine<&InterfaceRoutines::processValidation>)                                            \
  X(InterfaceDefinition, SetInterfaceRealTimeCancelRoutine,                                        \
    &SetRoutine<&InterfaceRoutines::realTimeCancel>)                                               \
  X(InterfaceDefinition, SetInterfaceRealTimeGenerationFlagsRoutine,                               \
    &SetRoutine<&InterfaceRoutines::realTimeGenerationFlags>)                                      \
  X(InterfaceDefinition, SetInterfaceRealTimeGenerationRoutine,                                    \
    &SetRoutine<&InterfaceRoutines::realTimeGeneration>)                                           \
  X(InterfaceDefinition, SetInterfaceRealTimePreviewUpdatedRoutine,                                \
    &SetRoutine<&InterfaceRoutines::realTimePreviewUpdated>)                                       \
  X(InterfaceDefinition, SetInterfaceRealTimeUpdateQueryRoutine,                                   \
    &SetRoutine<&InterfaceRoutines::realTimeUpdateQuery>)                                          \
  X(InterfaceDefinition, SetInterfaceResetRoutine, &SetRoutine<&InterfaceRoutines::reset>)         \
  X(InterfaceDefinition, SetInterfaceTrackViewUpdatedRoutine,                                      \
    &SetRoutine<&InterfaceRoutines::trackViewUpdated>)                                             \
  X(InterfaceDefinition, SetInterfaceVersion, &Set<&InterfaceDefinition::version>)

// Module rows. The context rows go to recorder members. EnterModuleDefinitionContext is refused
// while any definition context is open, and it starts a fresh record. ExitModuleDefinitionContext
// is refused while a process or interface context is still open inside it. The routine rows name
// ModuleDefinition's own fields (allocate, deallocate, onLoad, onUnload) rather than a separate
// routines struct. This fits the recorder's OpenModule, which hands out the record itself, and
// only while the module context is the one context open.
#define HOSTAPP_MODULE_DEFINITION_FUNCTIONS(X)                                                     \
  X(ModuleDefinition, EnterModuleDefinitionContext, &DefinitionRecorder::EnterModuleContext)       \
  X(ModuleDefinition, ExitModuleDefinitionContext, &DefinitionRecorder::ExitModuleContext)         \
  X(ModuleDefinition, SetModuleAllocationRoutine, &SetRoutine<&ModuleDefinition::allocate>)        \
  X(ModuleDefinition, SetModuleDeallocationRoutine, &SetRoutine<&ModuleDefinition::deallocate>)    \
  X(ModuleDefinition, SetModuleOnLoadRoutine, &SetRoutine<&ModuleDefinition::onLoad>)              \
  X(ModuleDefinition, SetModuleOnUnloadRoutine, &SetRoutine<&ModuleDefinition::onUnload>)

// Process rows, covering processes, their parameters and table columns. BeginTableColumnDefinition
// and EndTableColumnDefinition reach BeginColumn and EndColumn, which accept a column only inside
// an open table parameter. The recorder's typed setters act on the open column in preference to
// its parameter. Rows whose handler carries an API_PARTYPE_ argument, such as
// SetDefaultBooleanValue or SetTableRowLimits, name the parameter type they are for, as the
// recorder's SetDefaultNumeric is tied to API_PARTYPE_DOUBLE. Byte order puts SetParameter...
// before SetPrecision ('a' before 'r'), SetPrecision before SetProcess... ('e' before 'o'), and
// SetProcessIPCStartRoutine before SetProcessIconImage ('P' before 'c').
#define HOSTAPP_PROCESS_DEFINITION_FUNCTIONS(X)                                                    \
  X(ProcessDefinition, BeginParameterDefinition, &DefinitionRecorder::BeginParameter)              \
  X(ProcessDefinition, BeginProcessDefinition, &DefinitionRecorder::BeginProcess)                  \
  X(ProcessDefinition, BeginTableColumnDefinition, &DefinitionRecorder::BeginColumn)               \
  X(ProcessDefinition, EndParameterDefinition, &DefinitionRecorder::EndParameter)                  \
  X(ProcessDefinition, EndProcessDefinition, &DefinitionRecorder::EndProcess)                      \
  X(ProcessDefinition, EndTableColumnDefinition, &DefinitionRecorder::EndColumn)                   \
  X(ProcessDefinition, EnterProcessDefinitionContext, &DefinitionRecorder::EnterProcessContext)    \
  X(ProcessDefinition, ExitProcessDefinitionContext, &DefinitionRecorder::ExitProcessContext)      \
  X(ProcessDefinition, SetDefaultBooleanValue,                                                     \
    &Set<&ParameterDefinition::defaultBoolean, API_PARTYPE_BOOLEAN>)                               \
  X(ProcessDefinition, SetDefaultNumericValue, &DefinitionRecorder::SetDefaultNumeric)             \
  X(ProcessDefinition, SetDefaultStringValue,                                                      \
    &Set<&ParameterDefinition::defaultString, API_PARTYPE_STRING>)                                 \
  X(ProcessDefinition, SetParameterAliasIdentifiers, &Set<&ParameterDefinition::aliases>)          \
  X(ProcessDefinition, SetParameterAllocationRoutine,                                              \
    &SetParameterRoutine<&ParameterDefinition::allocation>)                                        \
  X(ProcessDefinition, SetParameterDescription, &Set<&ParameterDefinition::description>)           \
  X(ProcessDefinition, SetParameterLengthQueryRoutine,                                             \
    &SetParameterRoutine<&ParameterDefinition::length>)                                            \
  X(ProcessDefinition, SetParameterLockRoutine, &SetParameterRoutine<&ParameterDefinition::lock>)  \
  X(ProcessDefinition, SetParameterProcessVersionRange,                                            \
    &DefinitionRecorder::SetParameterVersionRange)                                                 \
  X(ProcessDefinition, SetParameterReadOnly, &Set<&ParameterDefinition::readOnly>)                 \
  X(ProcessDefinition, SetParameterRequired, &Set<&ParameterDefinition::required>)                 \
  X(ProcessDefinition, SetParameterScriptComment, &Set<&ParameterDefinition::scriptComment>)       \
  X(ProcessDefinition, SetParameterUnlockRoutine,                                                  \
    &SetParameterRoutine<&ParameterDefinition::unlock>)                                            \
  X(ProcessDefinition, SetParameterValidationRoutine,                                              \
    &SetParameterRoutine<&ParameterDefinition::validation>)                                        \
  X(ProcessDefinition, SetPrecision, &DefinitionRecorder::SetPrecision)                            \
  X(ProcessDefinition, SetProcessAliasIdentifiers, &Set<&ProcessDefinition::aliases>)              \
  X(ProcessDefinition, SetProcessAssignmentRoutine, &SetRoutine<&ProcessRoutines::assignment>)     \
  X(ProcessDefinition, SetProcessBrowseDocumentationRoutine,                                       \
    &SetRoutine<&ProcessRoutines::browseDocumentation>)                                            \
  X(ProcessDefinition, SetProcessCategory, &DefinitionRecorder::SetProcessCategory)                \
  X(ProcessDefinition, SetProcessClassInitializationRoutine,                                       \
    &SetRoutine<&ProcessRoutines::classInitialization>)                                            \
  X(ProcessDefinition, SetProcessClonationRoutine, &SetRoutine<&ProcessRoutines::clonation>)       \
  X(ProcessDefinition, SetProcessCommandLineProcessingRoutine,                                     \
    &SetRoutine<&ProcessRoutines::commandLineProcessing>)                                          \
  X(ProcessDefinition, SetProcessCreationRoutine, &SetRoutine<&ProcessRoutines::creation>)         \
  X(ProcessDefinition, SetProcessDefaultInterfaceSelectionRoutine,                                 \
    &SetRoutine<&ProcessRoutines::defaultInterfaceSelection>)                                      \
  X(ProcessDefinition, SetProcessDescription, &Set<&ProcessDefinition::description>)               \
  X(ProcessDefinition, SetProcessDestructionRoutine, &SetRoutine<&ProcessRoutines::destruction>)   \
  X(ProcessDefinition, SetProcessEditPreferencesRoutine,                                           \
    &SetRoutine<&ProcessRoutines::editPreferences>)                                                \
  X(ProcessDefinition, SetProcessExecutionPreferencesRoutine,                                      \
    &SetRoutine<&ProcessRoutines::executionPreferences>)                                           \
  X(ProcessDefinition, SetProcessExecutionRoutine, &SetRoutine<&ProcessRoutines::execution>)       \
  X(ProcessDefinition, SetProcessExecutionValidationRoutine,                                       \
    &SetRoutine<&ProcessRoutines::executionValidation>)                                            \
  X(ProcessDefinition, SetProcessGlobalExecutionRoutine,                                           \
    &SetRoutine<&ProcessRoutines::globalExecution>)                                                \
  X(ProcessDefinition, SetProcessGlobalExecutionValidationRoutine,                                 \
    &SetRoutine<&ProcessRoutines::globalExecutionValidation>)                                      \
  X(ProcessDefinition, SetProcessHistoryUpdateValidationRoutine,                                   \
    &SetRoutine<&ProcessRoutines::historyUpdateValidation>)                                        \
  X(ProcessDefinition, SetProcessIPCGetStatusRoutine, &SetRoutine<&ProcessRoutines::ipcGetStatus>) \
  X(ProcessDefinition, SetProcessIPCSetParametersRoutine,                                          \
    &SetRoutine<&ProcessRoutines::ipcSetParameters>)                                               \
  X(ProcessDefinition, SetProcessIPCStartRoutine, &SetRoutine<&ProcessRoutines::ipcStart>)         \
  X(ProcessDefinition, SetProcessIPCStopRoutine, &SetRoutine<&ProcessRoutines::ipcStop>)           \
  X(ProcessDefinition, SetProcessIconImage, &NoteIcon<&ProcessDefinition::hasIconImage>)           \
  X(ProcessDefinition, SetProcessIconImageFile, &Set<&ProcessDefinition::iconImageFile>)           \
  X(ProcessDefinition, SetProcessIconSVG, &NoteIcon<&ProcessDefinition::hasIconSVG>)               \
  X(ProcessDefinition, SetProcessIconSVGFile, &Set<&ProcessDefinition::iconSVGFile>)               \
  X(ProcessDefinition, SetProcessIconSmallImage, &NoteIcon<&ProcessDefinition::hasSmallIconImage>) \
  X(ProcessDefinition, SetProcessIconSmallImageFile, &Set<&ProcessDefinition::smallIconImageFile>) \
  X(ProcessDefinition, SetProcessImageExecutionRoutine,                                            \
    &SetRoutine<&ProcessRoutines::imageExecution>)                                                 \
  X(ProcessDefinition, SetProcessImageExecutionValidationRoutine,                                  \
    &SetRoutine<&ProcessRoutines::imageExecutionValidation>)                                       \
  X(ProcessDefinition, SetProcessInitializationRoutine,                                            \
    &SetRoutine<&ProcessRoutines::initialization>)                                                 \
  X(ProcessDefinition, SetProcessInterfaceSelectionRoutine,                                        \
    &SetRoutine<&ProcessRoutines::interfaceSelection>)                                             \
  X(ProcessDefinition, SetProcessInterfaceValidationRoutine,                                       \
    &SetRoutine<&ProcessRoutines::interfaceValidation>)                                            \
  X(ProcessDefinition, SetProcessMaskValidationRoutine,                                            \
    &SetRoutine<&ProcessRoutines::maskValidation>)                                                 \
  X(ProcessDefinition, SetProcessPostExecutionRoutine,                                             \
    &SetRoutine<&ProcessRoutines::postExecution>)                                                  \
  X(ProcessDefinition, SetProcessPostGlobalExecutionRoutine,                                       \
    &SetRoutine<&ProcessRoutines::postGlobalExecution>)                                            \
  X(ProcessDefinition, SetProcessPostReadingRoutine, &SetRoutine<&ProcessRoutines::postReading>)   \
  X(ProcessDefinition, SetProcessPostWritingRoutine, &SetRoutine<&ProcessRoutines::postWriting>)   \
  X(ProcessDefinition, SetProcessPreExecutionRoutine, &SetRoutine<&ProcessRoutines::preExecution>) \
  X(ProcessDefinition, SetProcessPreGlobalExecutionRoutine,                                        \
    &SetRoutine<&ProcessRoutines::preGlobalExecution>)                                             \
  X(ProcessDefinition, SetProcessPreReadingRoutine, &SetRoutine<&ProcessRoutines::preReading>)     \
  X(ProcessDefinition, SetProcessPreWritingRoutine, &SetRoutine<&ProcessRoutines::preWriting>)     \
  X(ProcessDefinition, SetProcessScriptComment, &Set<&ProcessDefinition::scriptComment>)           \
  X(ProcessDefinition, SetProcessSetServerHandleRoutine,                                           \
    &SetRoutine<&ProcessRoutines::setServerHandle>)                                                \
  X(ProcessDefinition, SetProcessTestClonationRoutine,                                             \
    &SetRoutine<&ProcessRoutines::testClonation>)                                                  \
  X(ProcessDefinition, SetProcessUndoModeRoutine, &SetRoutine<&ProcessRoutines::undoMode>)         \
  X(ProcessDefinition, SetProcessValidationRoutine, &SetRoutine<&ProcessRoutines::validation>)     \
  X(ProcessDefinition, SetProcessVersion, &Set<&ProcessDefinition::version>)                       \
  X(ProcessDefinition, SetScientificNotation,                                                      \
    &Set<&ParameterDefinition::scientificNotation, API_PARTYPE_DOUBLE>)                            \
  X(ProcessDefinition, SetStringAllowedCharacters,                                                 \
    &Set<&ParameterDefinition::allowedCharacters, API_PARTYPE_STRING>)                             \
  X(ProcessDefinition, SetStringLengthLimits,                                                      \
    &SetLimits<&ParameterDefinition::stringLengthLimits, API_PARTYPE_STRING>)                      \
  X(ProcessDefinition, SetTableRowLimits,                                                          \
    &SetLimits<&ParameterDefinition::tableRowLimits, API_PARTYPE_TABLE>)                           \
  X(ProcessDefinition, SetValidNumericRange, &DefinitionRecorder::SetValidNumericRange)

// Every definition group, in byte order of the group names.
#define HOSTAPP_DEFINITION_FUNCTIONS(X)                                                            \
  HOSTAPP_INTERFACE_DEFINITION_FUNCTIONS(X)                                                        \
  HOSTAPP_MODULE_DEFINITION_FUNCTIONS(X)                                                           \
  HOSTAPP_PROCESS_DEFINITION_FUNCTIONS(X)

#endif
