/*
 * Forwards the host's module-wide calls to the global Module, each under HandleErrors; unloading
 * also persists the state of the process interfaces used in the session.
 */
#include "framework/ModuleContextDispatcher.h"

#include "framework/MetaModule.h"
#include "framework/ProcessInterface.h"
#include "host/ErrorHandler.h"

namespace px {

void ModuleContextDispatcher::OnLoad() {
  HandleErrors([] { Module->OnLoad(); });
}

void ModuleContextDispatcher::OnUnload() {
  HandleErrors([] {
    Module->OnUnload();
    // Only interfaces launched at least once save: geometry first when automatic saving is on,
    // then settings. Module elements that are not a ProcessInterface are skipped.
    for (size_t i = 0; i < Module->Length(); ++i) {
      auto* iface = dynamic_cast<const ProcessInterface*>((*Module)[i]);
      if (iface == nullptr || iface->LaunchCount() == 0) continue;
      if (iface->IsAutoSaveGeometryEnabled()) iface->SaveGeometry();
      iface->SaveSettings();
    }
  });
}

void* ModuleContextDispatcher::Allocate(api_size size) {
  return HandleErrors(static_cast<void*>(nullptr),
                      [size] { return Module->Allocate(static_cast<size_t>(size)); });
}

void ModuleContextDispatcher::Deallocate(void* block) {
  HandleErrors([block] { Module->Deallocate(block); });
}

}  // namespace px
