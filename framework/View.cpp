/*
 * Wraps host handles for views and image windows. Each wrapper owns or borrows its handle, and
 * only owned ones are destroyed. Ownership moves with the wrapper, and Open gathers the windows
 * the host reports through a callback.
 */
#include "framework/View.h"

#include <utility>

#include "host/HostCall.h"

namespace px {

namespace {
// Callback for LoadImageWindows: the host calls it once per opened window, and `context` is the
// vector passed beside it.
void AppendHandle(void* context, api_handle object) {
  static_cast<std::vector<api_handle>*>(context)->push_back(object);
}
}  // namespace

HostObject::HostObject(HostObject&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), owned_(std::exchange(other.owned_, false)) {}

HostObject& HostObject::operator=(HostObject&& other) noexcept {
  // Swapping hands this object's previous handle and ownership to `other`, whose destructor then
  // decides whether to release it.
  std::swap(handle_, other.handle_);
  std::swap(owned_, other.owned_);
  return *this;
}

HostObject::~HostObject() {
  // An owned handle is released only while the host interface is still bound; with API null the
  // destructor does nothing.
  if (owned_ && handle_ != nullptr && API != nullptr) API->Global.DestroyObject(handle_);
}

std::vector<ImageWindow> ImageWindow::Open(const String& path, const IsoString& id,
                                           const IsoString& formatHints, bool asCopy,
                                           bool allowMessages) {
  std::vector<api_handle> handles;
  const api_bool ok =
      API->ImageWindow.LoadImageWindows(path.c_str(), id.c_str(), formatHints.c_str(),
                                        asCopy ? 1 : 0, allowMessages ? 1 : 0, &AppendHandle,
                                        &handles);
  std::vector<ImageWindow> windows;
  // Handles are wrapped as owned before the result is checked, so when the throw below happens the
  // vector's destruction releases each of them. Null handles are skipped.
  for (api_handle h : handles)
    if (h != nullptr) windows.push_back(ImageWindow(h, true));
  if (!ok) throw APIFunctionError("LoadImageWindows");  // releases what was opened
  return windows;
}

View ImageWindow::MainView() const {
  // RequireHandle turns a null main view into an error naming GetImageWindowMainView; the returned
  // View owns its handle.
  return View(RequireHandle(API->ImageWindow.GetImageWindowMainView(Handle()),
                            "GetImageWindowMainView"),
              true);
}

void ImageWindow::SelectView(const View& view) {
  TRVX_HOST_CALL(ImageWindow, SetImageWindowCurrentView, Handle(), view.Handle());
}

void ImageWindow::Show() { TRVX_HOST_CALL(ImageWindow, SetImageWindowVisible, Handle(), 1); }

void ImageWindow::Hide() { TRVX_HOST_CALL(ImageWindow, SetImageWindowVisible, Handle(), 0); }

void ImageWindow::ZoomToFit() { TRVX_HOST_CALL(ImageWindow, ZoomImageWindowToFit, Handle()); }

}  // namespace px
