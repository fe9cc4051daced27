// "Global/...": the console, the host's last error, global settings, the
// module's own settings, the keyboard, object release and process launching.
// A failed call sets the host's last error (Global/LastError,
// Global/ErrorMessage).
#ifndef TRVX_HOST_API_GLOBAL_H
#define TRVX_HOST_API_GLOBAL_H

#include "host/api/Types.h"

extern "C" {

// Contexts of "Global/LaunchProcessInstance".
enum { API_LAUNCH_GLOBAL = 2, API_LAUNCH_CURRENT_VIEW = 3 };

}  // extern "C"

#define TRVX_API_GLOBAL(X)                                                                         \
  /* Opens the documentation of the module's `process`; flags 0. false: no */                      \
  /* documentation, or no way to show it. */                                                       \
  X(Global, BrowseProcessDocumentation, api_bool, (api_handle process, uint32_t flags))            \
  /* Releases a handle the host gave out (file instance, thread, cloned instance, the */           \
  /* widget objects of Control.h); permanent handles (console, formats) stay. */                   \
  /* Unknown handle: only the last error. */                                                       \
  X(Global, DestroyObject, void, (api_handle object))                                              \
  /* Text of host error `code`. buffer null: *length receives the text length in code */           \
  /* units plus one for the NUL. Otherwise copies at most *length - 1 units and a NUL */           \
  /* into the caller's buffer. false: no text for the code, or length null. */                     \
  X(Global, ErrorMessage, api_bool, (uint32_t code, char16_t* buffer, api_size* length))           \
  /* The host's process console; permanent, never released. null: no console. */                   \
  X(Global, GetConsole, api_handle, (void))                                                        \
  /* The global integer setting `key` (8-bit, e.g. "System/NumberOfProcessors") into */            \
  /* the caller's *value; a host with a screen also answers */                                     \
  /* "Workspace/PrimaryScreenCenterX" and "Workspace/PrimaryScreenCenterY" (device */              \
  /* pixels). false: unknown key or a null argument; *value unchanged. */                          \
  X(Global, GetGlobalInteger, api_bool, (const char* key, int32_t* value))                         \
  /* The global text setting `key` (8-bit), handed to sink(context, text) once: */                 \
  /* "FileFormat/ReadFilters" gives the file filters of every installed format that */             \
  /* can read, in the filter format of Dialog.h. false: unknown key, null argument. */             \
  X(Global, GetGlobalString, api_bool, (const char* key, api_text_sink sink, void* context))       \
  /* The API_KEYMOD_* keys held now; inside an event routine, those held when the */               \
  /* event happened. */                                                                            \
  X(Global, GetKeyboardModifiers, api_bool, (uint32_t* modifiers))                                 \
  /* Code of the last failed host call on the calling thread; 0 when none failed. */               \
  /* Successful calls leave it unchanged. */                                                       \
  X(Global, LastError, uint32_t, (void))                                                           \
  /* Runs `instance` of the module's `process` in `context` (API_LAUNCH_*) with its */             \
  /* validation, before and after routines; flags 0. The instance stays the caller's. */           \
  /* false: refused (the reason is the error text), failed, or context unsupported. */             \
  X(Global, LaunchProcessInstance, api_bool,                                                       \
    (api_handle process, api_handle instance, int32_t context, uint32_t flags))                    \
  /* How many processors `module` may use at once; at least 1. */                                  \
  X(Global, MaxProcessorsAllowedForModule, int32_t, (api_handle module))                           \
  /* The integer stored under UTF-16 `key` in the settings of `module` (the handle */              \
  /* given at initialisation) into *value. false: no such key, unreadable settings, */             \
  /* or a null argument; *value unchanged. */                                                      \
  X(Global, ReadSettingsInteger, api_bool,                                                         \
    (api_handle module, int32_t* value, const char16_t* key))                                      \
  /* Shows the console when show is 1. false: not a console handle. */                             \
  X(Global, ShowConsole, api_bool, (api_handle console, api_bool show))                            \
  /* Writes UTF-16 `text` (console markup and colour sequences allowed), then a line */            \
  /* break when newline is 1. The text stays the caller's. false: not a console, or */             \
  /* text null. */                                                                                 \
  X(Global, WriteConsole, api_bool, (api_handle console, const char16_t* text, api_bool newline))  \
  /* Stores `value` under UTF-16 `key` in the settings of `module`; settings survive */            \
  /* a restart of the host. false: the settings could not be written, or key null. */              \
  X(Global, WriteSettingsInteger, api_bool,                                                        \
    (api_handle module, int32_t value, const char16_t* key))

#endif  // TRVX_HOST_API_GLOBAL_H
