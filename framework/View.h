// Host views, image windows and images. Routines receive them as handles and
// wrap them for the duration of one call, borrowed: such a wrapper never
// releases anything. The panel also opens image windows itself
// (ImageWindow::Open); the window and view handles it gets that way are owned
// by their wrappers and released when these are destroyed, which leaves the
// windows open. Wrappers are movable, not copyable.
#ifndef TRVX_FRAMEWORK_VIEW_H
#define TRVX_FRAMEWORK_VIEW_H

#include <vector>

#include "core/IsoString.h"
#include "core/String.h"
#include "host/HostAPI.h"

namespace px {

// Base of View and ImageWindow: one handle, borrowed or owned.
class HostObject {
 public:
  api_handle Handle() const { return handle_; }
  bool IsNull() const { return handle_ == nullptr; }

 protected:
  HostObject(api_handle handle, bool owned) : handle_(handle), owned_(owned) {}
  HostObject(HostObject&& other) noexcept;
  HostObject& operator=(HostObject&& other) noexcept;
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;
  ~HostObject();

 private:
  api_handle handle_ = nullptr;
  bool owned_ = false;
};

class View : public HostObject {
 public:
  // Borrows `handle`.
  explicit View(api_handle handle = nullptr) : HostObject(handle, false) {}

 private:
  friend class ImageWindow;
  View(api_handle handle, bool owned) : HostObject(handle, owned) {}
};

class ImageWindow : public HostObject {
 public:
  // Borrows `handle`.
  explicit ImageWindow(api_handle handle = nullptr) : HostObject(handle, false) {}

  // Reads the image file at `path` with the host's reader and opens one new
  // window per image in it, hidden until shown; returns them in image order,
  // owned. `id` names the first window (empty: the host chooses), `formatHints`
  // go to the reader. When the host cannot, throws APIFunctionError
  // "LoadImageWindows"; with `allowMessages` the host has told the user why.
  static std::vector<ImageWindow> Open(const String& path, const IsoString& id = IsoString(),
                                       const IsoString& formatHints = IsoString(),
                                       bool asCopy = false, bool allowMessages = true);

  // The window's main view (the whole image), owned by the returned object.
  View MainView() const;
  // Makes `view`, a view of this window, the one the window shows.
  void SelectView(const View& view);
  void Show();
  void Hide();
  // Zooms so that the whole current view fits in the window.
  void ZoomToFit();

 private:
  ImageWindow(api_handle handle, bool owned) : HostObject(handle, owned) {}
};

// A host image of any sample type, borrowed for one call.
class ImageVariant {
 public:
  explicit ImageVariant(api_handle handle = nullptr) : handle_(handle) {}
  api_handle Handle() const { return handle_; }

 private:
  api_handle handle_;
};

}  // namespace px

#endif
