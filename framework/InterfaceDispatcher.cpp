/*
 * Turns the host's interface calls back into calls on a ProcessInterface. Each routine casts the
 * interface handle to the object, runs the member inside HandleErrors with a neutral value for
 * failure, and maps bool results to api_bool. Routines that can refuse with a reason go through
 * Validation with the host's message buffer. Launch also keeps the launch count that decides when
 * settings and geometry are loaded, the same count the module's unload checks before saving them.
 */
#include "framework/InterfaceDispatcher.h"

#include "host/ErrorHandler.h"
#include "framework/MetaProcess.h"
#include "framework/ProcessImplementation.h"
#include "framework/ProcessInterface.h"
#include "framework/RefusalReason.h"

namespace px {

namespace {

// Handles are the addresses of exactly these base types.
ProcessInterface* Iface(api_handle h) { return static_cast<ProcessInterface*>(h); }
// Instances are only read through this cast; a null handle must not reach the routines that
// dereference it, such as ValidateProcess and ImportProcess.
const ProcessImplementation* Instance(api_handle h) {
  return static_cast<const ProcessImplementation*>(h);
}
api_bool B(bool b) { return b ? 1 : 0; }

// Stores the instance's process handle in *process before returning the instance; a null instance
// yields a null process handle, and a null process pointer is skipped.
api_handle Handed(ProcessImplementation* instance, api_handle* process) {
  if (process != nullptr) *process = instance != nullptr ? instance->Meta()->Handle() : nullptr;
  return static_cast<api_handle>(instance);
}

}  // namespace

// The window is attached before Initialize(), so Initialize() already runs with it in place; the
// result is true only when both return without an error.
api_bool InterfaceDispatcher::Initialize(api_handle iface, api_handle window) {
  return HandleErrors(api_bool(0), [=] {
    Iface(iface)->AttachWindow(window);
    Iface(iface)->Initialize();
    return api_bool(1);
  });
}

api_bool InterfaceDispatcher::Launch(api_handle iface, api_handle process, api_handle instance,
                                     api_bool* dynamic, uint32_t* flags) {
  return HandleErrors(api_bool(0), [=] {
    ProcessInterface* i = Iface(iface);
    const MetaProcess* p =
        process != nullptr ? static_cast<const MetaProcess*>(process) : i->Process();
    // With neither an explicit process nor one of the interface's own, nothing is launched and
    // nothing is counted.
    if (p == nullptr) return api_bool(0);
    // The outputs are built in locals and written back only after a successful launch, so a
    // refused launch leaves *dynamic and *flags as the host passed them; a null flags pointer
    // enters the launch as 0.
    bool isDynamic = false;
    unsigned launchFlags = flags != nullptr ? *flags : 0;
    if (!i->Launch(*p, instance != nullptr ? Instance(instance) : nullptr, isDynamic, launchFlags))
      return api_bool(0);
    if (dynamic != nullptr) *dynamic = B(isDynamic);
    if (flags != nullptr) *flags = launchFlags;
    // Counting before the test makes the first success see 1, so settings and geometry load once;
    // a later launch at a count of 2 or more skips them.
    i->CountLaunch();
    if (i->LaunchCount() == 1) {
      i->LoadSettings();
      if (i->IsAutoSaveGeometryEnabled()) i->RestoreGeometry();
    }
    return api_bool(1);
  });
}

api_handle InterfaceDispatcher::NewProcess(api_handle iface, api_handle* process) {
  // Cleared before the call, so an error thrown by NewProcess() still leaves the host a null
  // process handle.
  if (process != nullptr) *process = nullptr;
  return HandleErrors(api_handle(nullptr),
                      [=] { return Handed(Iface(iface)->NewProcess(), process); });
}

api_handle InterfaceDispatcher::NewTestProcess(api_handle iface, api_handle* process) {
  if (process != nullptr) *process = nullptr;
  return HandleErrors(api_handle(nullptr),
                      [=] { return Handed(Iface(iface)->NewTestProcess(), process); });
}

api_bool InterfaceDispatcher::ValidateProcess(api_handle iface, api_handle instance,
                                              char16_t* message, uint32_t capacity) {
  return Validation(message, capacity, [=](String& why) {
    return Iface(iface)->ValidateProcess(*Instance(instance), why);
  });
}

api_bool InterfaceDispatcher::ImportProcess(api_handle iface, api_handle instance) {
  return HandleErrors(api_bool(0),
                      [=] { return B(Iface(iface)->ImportProcess(*Instance(instance))); });
}

void InterfaceDispatcher::ApplyInstance(api_handle iface) {
  HandleErrors([=] { Iface(iface)->ApplyInstance(); });
}

void InterfaceDispatcher::ApplyInstanceGlobal(api_handle iface) {
  HandleErrors([=] { Iface(iface)->ApplyInstanceGlobal(); });
}

void InterfaceDispatcher::Execute(api_handle iface) {
  HandleErrors([=] { Iface(iface)->Execute(); });
}

void InterfaceDispatcher::Cancel(api_handle iface) {
  HandleErrors([=] { Iface(iface)->Cancel(); });
}

api_bool InterfaceDispatcher::BrowseDocumentation(api_handle iface) {
  return HandleErrors(api_bool(0), [=] { return B(Iface(iface)->BrowseDocumentation()); });
}

void InterfaceDispatcher::RealTimePreviewUpdated(api_handle iface, api_bool active) {
  // Any nonzero api_bool from the host counts as active.
  HandleErrors([=] { Iface(iface)->RealTimePreviewUpdated(active != 0); });
}

void InterfaceDispatcher::TrackViewUpdated(api_handle iface, api_bool active) {
  HandleErrors([=] { Iface(iface)->TrackViewUpdated(active != 0); });
}

void InterfaceDispatcher::EditPreferences(api_handle iface) {
  HandleErrors([=] { Iface(iface)->EditPreferences(); });
}

void InterfaceDispatcher::ResetInstance(api_handle iface) {
  HandleErrors([=] { Iface(iface)->ResetInstance(); });
}

api_bool InterfaceDispatcher::RequiresRealTimePreviewUpdate(api_handle iface, api_handle image,
                                                            api_handle view, int32_t zoomLevel) {
  return HandleErrors(api_bool(0), [=] {
    return B(Iface(iface)->RequiresRealTimePreviewUpdate(ImageVariant(image), View(view),
                                                         zoomLevel));
  });
}

uint32_t InterfaceDispatcher::RealTimeGenerationFlags(api_handle iface) {
  return HandleErrors(uint32_t(0), [=] { return Iface(iface)->RealTimeGenerationFlags(); });
}

api_bool InterfaceDispatcher::GenerateRealTimePreview(api_handle iface, api_handle image,
                                                      api_handle view, int32_t zoomLevel,
                                                      char16_t* message, uint32_t capacity) {
  // The preview is generated for a named ImageVariant wrapping the host's image; info is the
  // String that Validation hands in for the host's message buffer.
  return Validation(message, capacity, [=](String& info) {
    ImageVariant target(image);
    return Iface(iface)->GenerateRealTimePreview(target, View(view), zoomLevel, info);
  });
}

void InterfaceDispatcher::CancelRealTimePreview(api_handle iface) {
  HandleErrors([=] { Iface(iface)->CancelRealTimePreview(); });
}

}  // namespace px
