// "ModuleDefinition/...": the module describes itself once, during
// initialisation, between entering and exiting the module definition context.
// The routines it registers stay registered for the life of the library. A
// refused call returns false and sets the host's last error (Global/LastError,
// Global/ErrorMessage).
#ifndef TRVX_HOST_API_MODULEDEFINITION_H
#define TRVX_HOST_API_MODULEDEFINITION_H

#include "host/api/Types.h"

#define TRVX_API_MODULEDEFINITION(X)                                                               \
  /* Opens the module definition the following calls describe. false: a definition */              \
  /* context is already open. */                                                                   \
  X(ModuleDefinition, EnterModuleDefinitionContext, api_bool, (void))                              \
  /* Closes the module definition. false: none open, or a process definition context */            \
  /* is still open. */                                                                             \
  X(ModuleDefinition, ExitModuleDefinitionContext, api_bool, (void))                               \
  /* The routine the host calls to have the module allocate a block; the block is */               \
  /* the module's, given back through the deallocation routine. false: outside the */              \
  /* module context, or routine null. */                                                           \
  X(ModuleDefinition, SetModuleAllocationRoutine, api_bool, (api_module_allocation_routine))       \
  /* The routine that releases a block from the allocation routine. false: outside */              \
  /* the module context, or routine null. */                                                       \
  X(ModuleDefinition, SetModuleDeallocationRoutine, api_bool,                                      \
    (api_module_deallocation_routine))                                                             \
  /* Called once after the module is loaded and defined. false: outside the module */              \
  /* context, or routine null. */                                                                  \
  X(ModuleDefinition, SetModuleOnLoadRoutine, api_bool, (api_module_routine))                      \
  /* Called once before the library is unloaded. false: outside the module context, */             \
  /* or routine null. */                                                                           \
  X(ModuleDefinition, SetModuleOnUnloadRoutine, api_bool, (api_module_routine))

#endif  // TRVX_HOST_API_MODULEDEFINITION_H
