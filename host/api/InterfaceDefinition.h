// "InterfaceDefinition/...": the module describes its process interfaces (the
// panels that edit instances of its processes) during initialisation, inside
// the interface definition context, and registers the routines through which
// the host drives each interface. Setters apply to the interface being
// defined; texts are copied, the caller keeps them. Registered routines stay
// registered for the life of the library. A refused call (out of context, bad
// argument) returns false and sets the host's last error.
//
// Every routine receives the interface handle given to
// BeginInterfaceDefinition first, runs on the host's user-interface thread,
// reports its own errors, and then returns its neutral result (false, null, 0
// or nothing). Before the first launch the host creates the interface's tool
// window and calls the initialisation routine with it, once; the window stays
// the host's (Control.h). To the module the tool window is its client area,
// the part above any standard controls the host adds: sizes, positions,
// constraints and the sizer apply to that area, the title to the window.
#ifndef TRVX_HOST_API_INTERFACEDEFINITION_H
#define TRVX_HOST_API_INTERFACEDEFINITION_H

#include "host/api/Types.h"

extern "C" {

// Feature bits of "InterfaceDefinition/SetInterfaceFeatures": which standard
// controls the host shows on the tool window. The host chooses the controls
// for the other bits.
enum {
  API_INTERFACE_VIEW_EXECUTION = 0x002,   // run the instance on the current view
  API_INTERFACE_GLOBAL_EXECUTION = 0x004  // run a copy in the global context
};

// Initialisation: `window` is the tool window the host created for the
// interface. false: an error was reported.
typedef api_bool (*api_interface_initialization_routine)(api_handle iface, api_handle window);

// Launch: the host opens the interface for `process` (null: the interface's
// own process) and optionally `instance` (may be null; not imported by the
// launch). When it returns true, *dynamic is 1 for an interface working in
// dynamic mode and *flags holds the interface's launch flags; on false both
// are left as they were.
typedef api_bool (*api_interface_launch_routine)(api_handle iface, api_handle process,
                                                 api_handle instance, api_bool* dynamic,
                                                 uint32_t* flags);

// Process instantiation: a new instance holding the interface's current
// parameters, or null. The host owns it and destroys it with the destruction
// routine of its process, whose handle *process receives (null when no
// instance was made).
typedef api_handle (*api_interface_instantiation_routine)(api_handle iface, api_handle* process);

// Process validation: whether `instance` (any instance of the module's
// processes) can be imported. On false a reason may be copied into `message`
// (capacity in code units, NUL included; untouched when there is none).
typedef api_bool (*api_interface_validation_routine)(api_handle iface, api_handle instance,
                                                     char16_t* message, uint32_t capacity);

// Process import: the interface takes over the parameters of `instance`, which
// stays the host's.
typedef api_bool (*api_interface_import_routine)(api_handle iface, api_handle instance);

// Apply, apply global, execute, cancel, edit preferences, reset, real-time
// cancel: the user's request, nothing handed back.
typedef void (*api_interface_routine)(api_handle iface);

// Browse documentation: true when documentation was shown.
typedef api_bool (*api_interface_bool_routine)(api_handle iface);

// Real-time preview and track view: the host's tool was switched on (1) or off.
typedef void (*api_interface_update_routine)(api_handle iface, api_bool active);

// Real-time update query: whether the preview of `image` in `view` at
// `zoomLevel` needs regenerating.
typedef api_bool (*api_interface_realtime_query_routine)(api_handle iface, api_handle image,
                                                         api_handle view, int32_t zoomLevel);

// Real-time generation flags of the interface.
typedef uint32_t (*api_interface_realtime_flags_routine)(api_handle iface);

// Real-time generation: renders the preview of `image` in place; false with an
// optional reason in `message` when it cannot.
typedef api_bool (*api_interface_realtime_generation_routine)(api_handle iface, api_handle image,
                                                              api_handle view, int32_t zoomLevel,
                                                              char16_t* message,
                                                              uint32_t capacity);

}  // extern "C"

#define TRVX_API_INTERFACEDEFINITION(X)                                                            \
  /* Opens the definition of interface `iface` (the module's handle, handed back to */             \
  /* every routine) with its 8-bit identifier. false: not in the context, an */                    \
  /* interface still open, null handle, invalid or repeated identifier. */                         \
  X(InterfaceDefinition, BeginInterfaceDefinition, api_bool, (api_handle iface, const char* id))   \
  /* Closes the open interface definition. false: none open. */                                    \
  X(InterfaceDefinition, EndInterfaceDefinition, api_bool, (void))                                 \
  /* Opens the interface definition context (inside the module definition context, */              \
  /* or on its own). false: already open. */                                                       \
  X(InterfaceDefinition, EnterInterfaceDefinitionContext, api_bool, (void))                        \
  /* Closes the context. false: not open, or an interface still open. */                           \
  X(InterfaceDefinition, ExitInterfaceDefinitionContext, api_bool, (void))                         \
  /* Other identifiers the interface answers to: 8-bit, comma-separated. */                        \
  X(InterfaceDefinition, SetInterfaceAliasIdentifiers, api_bool, (const char* aliases))            \
  /* The user asks to run the interface's instance in the global context. */                       \
  X(InterfaceDefinition, SetInterfaceApplyGlobalRoutine, api_bool, (api_interface_routine))        \
  /* The user asks to run the interface's instance on the current view. */                         \
  X(InterfaceDefinition, SetInterfaceApplyRoutine, api_bool, (api_interface_routine))              \
  /* The user asks for the interface's documentation. */                                           \
  X(InterfaceDefinition, SetInterfaceBrowseDocumentationRoutine, api_bool,                         \
    (api_interface_bool_routine))                                                                  \
  /* The user cancels a running execution started by the interface. */                             \
  X(InterfaceDefinition, SetInterfaceCancelRoutine, api_bool, (api_interface_routine))             \
  /* A description of the interface (UTF-16, may be HTML). */                                      \
  X(InterfaceDefinition, SetInterfaceDescription, api_bool, (const char16_t* text))                \
  /* The user asks to edit the interface's preferences. */                                         \
  X(InterfaceDefinition, SetInterfaceEditPreferencesRoutine, api_bool, (api_interface_routine))    \
  /* The user starts the interface's own execution. */                                             \
  X(InterfaceDefinition, SetInterfaceExecuteRoutine, api_bool, (api_interface_routine))            \
  /* The feature bits (API_INTERFACE_* and others); `flags` is reserved and 0. */                  \
  X(InterfaceDefinition, SetInterfaceFeatures, api_bool, (uint32_t features, uint32_t flags))      \
  /* Icon as an inline XPM image (null-terminated array of lines). */                              \
  X(InterfaceDefinition, SetInterfaceIconImage, api_bool, (const char** xpm))                      \
  /* Icon as an image file path. */                                                                \
  X(InterfaceDefinition, SetInterfaceIconImageFile, api_bool, (const char16_t* path))              \
  /* Icon as inline SVG source (8-bit). */                                                         \
  X(InterfaceDefinition, SetInterfaceIconSVG, api_bool, (const char* svg))                         \
  /* Icon as an SVG file path ("@module_icons_dir/..." allowed). */                                \
  X(InterfaceDefinition, SetInterfaceIconSVGFile, api_bool, (const char16_t* path))                \
  /* Called once with the tool window, before the first launch. */                                 \
  X(InterfaceDefinition, SetInterfaceInitializationRoutine, api_bool,                              \
    (api_interface_initialization_routine))                                                        \
  /* Called each time the host opens the interface. */                                             \
  X(InterfaceDefinition, SetInterfaceLaunchRoutine, api_bool, (api_interface_launch_routine))      \
  /* The host hands the interface an instance to take over. */                                     \
  X(InterfaceDefinition, SetInterfaceProcessImportRoutine, api_bool,                               \
    (api_interface_import_routine))                                                                \
  /* The host asks for an instance with the interface's parameters. */                             \
  X(InterfaceDefinition, SetInterfaceProcessInstantiationRoutine, api_bool,                        \
    (api_interface_instantiation_routine))                                                         \
  /* As the instantiation routine, for a test instance. */                                         \
  X(InterfaceDefinition, SetInterfaceProcessTestInstantiationRoutine, api_bool,                    \
    (api_interface_instantiation_routine))                                                         \
  /* The host asks whether an instance may be imported. */                                         \
  X(InterfaceDefinition, SetInterfaceProcessValidationRoutine, api_bool,                           \
    (api_interface_validation_routine))                                                            \
  /* The host abandons a real-time preview being generated. */                                     \
  X(InterfaceDefinition, SetInterfaceRealTimeCancelRoutine, api_bool, (api_interface_routine))     \
  /* The host asks for the real-time generation flags. */                                          \
  X(InterfaceDefinition, SetInterfaceRealTimeGenerationFlagsRoutine, api_bool,                     \
    (api_interface_realtime_flags_routine))                                                        \
  /* The host asks for a real-time preview to be rendered. */                                      \
  X(InterfaceDefinition, SetInterfaceRealTimeGenerationRoutine, api_bool,                          \
    (api_interface_realtime_generation_routine))                                                   \
  /* The host's real-time preview was switched on or off. */                                       \
  X(InterfaceDefinition, SetInterfaceRealTimePreviewUpdatedRoutine, api_bool,                      \
    (api_interface_update_routine))                                                                \
  /* The host asks whether a real-time preview is out of date. */                                  \
  X(InterfaceDefinition, SetInterfaceRealTimeUpdateQueryRoutine, api_bool,                         \
    (api_interface_realtime_query_routine))                                                        \
  /* The user asks to reset the interface to default parameters. */                                \
  X(InterfaceDefinition, SetInterfaceResetRoutine, api_bool, (api_interface_routine))              \
  /* The host's track-view mode was switched on or off. */                                         \
  X(InterfaceDefinition, SetInterfaceTrackViewUpdatedRoutine, api_bool,                            \
    (api_interface_update_routine))                                                                \
  /* The interface's version number. */                                                            \
  X(InterfaceDefinition, SetInterfaceVersion, api_bool, (uint32_t version))

#endif  // TRVX_HOST_API_INTERFACEDEFINITION_H
