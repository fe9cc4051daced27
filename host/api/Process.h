// "Process/...": host operations on the module's process instances. A failed
// call sets the host's last error (Global/LastError, Global/ErrorMessage).
#ifndef TRVX_HOST_API_PROCESS_H
#define TRVX_HOST_API_PROCESS_H

#include "host/api/Types.h"

#define TRVX_API_PROCESS(X)                                                                        \
  /* A copy of the module's `instance`, made by its process's cloning routine; flags 0. */         \
  /* The copy is the caller's, released with Global/DestroyObject (which hands it to */            \
  /* the destruction routine). null: unknown instance, or the process did not clone. */            \
  X(Process, CloneProcessInstance, api_handle, (api_handle module, api_handle instance,            \
                                                uint32_t flags))

#endif  // TRVX_HOST_API_PROCESS_H
