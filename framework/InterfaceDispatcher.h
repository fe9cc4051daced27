// The interface routines the host calls with an interface handle (the
// address of a ProcessInterface). Each turns the handles back into objects,
// runs the call inside the standard error handler and returns the neutral
// result (false, null, 0 or nothing) after a handled error. Registered by the
// interface definition sequence (ProcessInterface::PerformAPIDefinitions).
#ifndef TRVX_FRAMEWORK_INTERFACEDISPATCHER_H
#define TRVX_FRAMEWORK_INTERFACEDISPATCHER_H

#include "host/HostAPI.h"

namespace px {

struct InterfaceDispatcher {
  // Takes `window` as the interface's tool window (host-owned), then
  // Initialize().
  static api_bool Initialize(api_handle iface, api_handle window);
  // Launch() with `process`, or the interface's own process when null. On
  // true: hands back dynamic and flags and counts the launch; the first
  // counted launch then calls LoadSettings() and, with automatic geometry on,
  // RestoreGeometry(). A false launch is not counted and hands back nothing.
  static api_bool Launch(api_handle iface, api_handle process, api_handle instance,
                         api_bool* dynamic, uint32_t* flags);
  // NewProcess() / NewTestProcess(): the new instance, the caller's; *process
  // receives its process's handle (null when there is no instance).
  static api_handle NewProcess(api_handle iface, api_handle* process);
  static api_handle NewTestProcess(api_handle iface, api_handle* process);
  // ValidateProcess(); on false the reason is copied into the host's buffer.
  static api_bool ValidateProcess(api_handle iface, api_handle instance, char16_t* message,
                                  uint32_t capacity);
  static api_bool ImportProcess(api_handle iface, api_handle instance);
  static void ApplyInstance(api_handle iface);
  static void ApplyInstanceGlobal(api_handle iface);
  static void Execute(api_handle iface);
  static void Cancel(api_handle iface);
  static api_bool BrowseDocumentation(api_handle iface);
  static void RealTimePreviewUpdated(api_handle iface, api_bool active);
  static void TrackViewUpdated(api_handle iface, api_bool active);
  static void EditPreferences(api_handle iface);
  static void ResetInstance(api_handle iface);
  static api_bool RequiresRealTimePreviewUpdate(api_handle iface, api_handle image,
                                                api_handle view, int32_t zoomLevel);
  static uint32_t RealTimeGenerationFlags(api_handle iface);
  static api_bool GenerateRealTimePreview(api_handle iface, api_handle image, api_handle view,
                                          int32_t zoomLevel, char16_t* message,
                                          uint32_t capacity);
  static void CancelRealTimePreview(api_handle iface);
};

}  // namespace px

#endif
