// "Thread/...": host threads the module runs work on, and their console
// output. A failed call sets the host's last error (Global/LastError,
// Global/ErrorMessage).
#ifndef TRVX_HOST_API_THREAD_H
#define TRVX_HOST_API_THREAD_H

#include "host/api/Types.h"

extern "C" {

// Thread body run by "Thread/CreateThread".
typedef void (*api_thread_routine)(void* data);

}  // extern "C"

#define TRVX_API_THREAD(X)                                                                         \
  /* Adds UTF-16 `text` (then a line break when newline is 1) to the console output */             \
  /* of host thread `thread`; the text stays the caller's. Bad handle: last error only. */         \
  X(Thread, AppendThreadConsoleOutputText, void,                                                   \
    (api_handle thread, const char16_t* text, api_bool newline))                                   \
  /* A new host thread that runs routine(data) once started; released with */                      \
  /* Global/DestroyObject after its work ended. null: routine null. */                             \
  X(Thread, CreateThread, api_handle, (api_handle module, api_thread_routine routine, void* data)) \
  /* The host thread running the caller, not to be released; null on the host's main */            \
  /* thread and on threads the host did not create. */                                             \
  X(Thread, GetCurrentThread, api_handle, (void))                                                  \
  /* Starts the thread with `priority`. false: not a thread, already running, or it */             \
  /* could not start. */                                                                           \
  X(Thread, StartThread, api_bool, (api_handle thread, int32_t priority))                          \
  /* Returns when the thread's work has ended or after timeoutMs (0xFFFFFFFF waits */              \
  /* without limit). false: time out, not a thread, or a thread waiting for itself. */             \
  X(Thread, WaitThread, api_bool, (api_handle thread, uint32_t timeoutMs))

#endif  // TRVX_HOST_API_THREAD_H
