// Base of a process interface: the panel through which a user edits and runs
// instances of a process. It is both the tool window (a Control whose handle
// the host hands over at initialisation and keeps owning) and a MetaObject,
// a child of the module object, which owns it for the life of the library.
//
// The host learns about the interface from its definition sequence and then
// drives it only through the routines of InterfaceDispatcher, which run every
// call below inside the standard error handler. Every virtual operation has
// the platform default given beside it. Not thread-safe: the host's
// user-interface thread only.
#ifndef TRVX_FRAMEWORK_PROCESSINTERFACE_H
#define TRVX_FRAMEWORK_PROCESSINTERFACE_H

#include <cstddef>
#include <cstdint>

#include "core/IsoString.h"
#include "core/String.h"
#include "framework/MetaObject.h"
#include "framework/View.h"
#include "gui/Control.h"

namespace px {

class MetaProcess;
class ProcessImplementation;

class ProcessInterface : public MetaObject, public Control {
 public:
  // The feature set of an interface that overrides none: 0x883.
  static constexpr uint32_t kDefaultFeatures = 0x001 | 0x002 | 0x080 | 0x800;

  // Becomes a child of the module object; launch count 0, automatic saving
  // and restoring of the window geometry on, no window yet. Throws Error
  // "ProcessInterface: Module not initialized - illegal ProcessInterface
  // instantiation" without a module object.
  ProcessInterface();

  // The interface definition sequence: identity, version, aliases and
  // description when not empty, the first icon source present, features, the
  // routines its flags call for, in the host's fixed order. REQUIRES: the
  // host interface is bound. Throws APIFunctionError for a refused call.
  void PerformAPIDefinitions() const override;

  virtual IsoString Id() const = 0;
  // The process whose instances the interface edits.
  virtual MetaProcess* Process() const = 0;
  virtual uint32_t Version() const { return 0x100; }
  virtual IsoString Aliases() const { return IsoString(); }
  virtual String Description() const { return String(); }
  virtual IsoString IconImageSVG() const { return IsoString(); }
  virtual String IconImageSVGFile() const { return String(); }
  virtual const char** IconImageXPM() const { return nullptr; }
  virtual String IconImageFile() const { return String(); }
  // Feature bits selecting the host's standard controls.
  virtual uint32_t Features() const { return kDefaultFeatures; }

  // Flags deciding which routines are registered.
  virtual bool IsInstanceGenerator() const { return true; }
  virtual bool CanImportInstances() const { return true; }
  virtual bool DistinguishesTestInstances() const { return false; }
  virtual bool RequiresInstanceValidation() const { return false; }
  // This framework has no dynamic mode and no notifications: neither is ever
  // defined to the host.
  bool IsDynamicInterface() const { return false; }

  // After the host has handed over the window. Default: nothing.
  virtual void Initialize() {}
  // The host opens the interface for `process` with an optional instance
  // (not imported by the launch). Default: dynamic = false, flags untouched,
  // true exactly when `process` is Process().
  virtual bool Launch(const MetaProcess& process, const ProcessImplementation* instance,
                      bool& dynamic, unsigned& flags);
  // A new instance with the interface's parameters, owned by the caller, or
  // null. Default: null.
  virtual ProcessImplementation* NewProcess() const { return nullptr; }
  // Default: NewProcess().
  virtual ProcessImplementation* NewTestProcess() const { return NewProcess(); }
  // Whether `instance` may be imported; on false `whyNot` may say why.
  // Default: true.
  virtual bool ValidateProcess(const ProcessImplementation& instance, String& whyNot) const;
  // Takes over the parameters of `instance`. Default: false (nothing taken).
  virtual bool ImportProcess(const ProcessImplementation& instance);
  // Default: NewProcess() run on the current view ("Global/LaunchProcessInstance"
  // mode 3), then destroyed.
  virtual void ApplyInstance() const;
  // Default: NewProcess() run in the global context (mode 2), then destroyed.
  virtual void ApplyInstanceGlobal() const;
  virtual void Execute() {}
  virtual void Cancel() {}
  // Default: the process's documentation.
  virtual bool BrowseDocumentation() const;
  virtual void EditPreferences() {}
  virtual void ResetInstance() {}
  virtual void RealTimePreviewUpdated(bool /*active*/) {}
  virtual void TrackViewUpdated(bool /*active*/) {}
  virtual bool RequiresRealTimePreviewUpdate(const ImageVariant&, const View&, int) const {
    return false;
  }
  virtual uint32_t RealTimeGenerationFlags() const { return 0; }
  virtual bool GenerateRealTimePreview(ImageVariant&, const View&, int, String&) const {
    return false;
  }
  virtual void CancelRealTimePreview() {}
  // The interface's own settings. Defaults: nothing.
  virtual void LoadSettings() {}
  virtual void SaveSettings() const {}

  size_t LaunchCount() const { return launchCount_; }
  bool IsAutoSaveGeometryEnabled() const { return autoSaveGeometry_; }
  void EnableAutoSaveGeometry(bool enable = true) { autoSaveGeometry_ = enable; }

  // "Interfaces/" + Id() + "/Geometry/": the settings key prefix of the
  // window geometry (Left, Top, Width, Height).
  String GeometryKey() const;
  // Writes the window's position (Left, Top) and client size (Width, Height)
  // under GeometryKey(). Throws APIError "Settings: Error writing local
  // integer data: <key>" when the host cannot store one.
  void SaveGeometry() const;
  // With all four values saved: resizes the window to the saved size in each
  // dimension that is not fixed and differs, once; then moves it to the saved
  // position when that differs. With any value missing: centres it on the
  // primary screen (centre minus half the client size, rounded down).
  void RestoreGeometry();

 private:
  friend struct InterfaceDispatcher;
  // The host's tool window, handed over by the initialisation routine.
  void AttachWindow(api_handle window) { SetBorrowedHandle(window); }
  void CountLaunch() { ++launchCount_; }

  size_t launchCount_ = 0;
  bool autoSaveGeometry_ = true;
};

}  // namespace px

#endif
