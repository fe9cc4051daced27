/*
 * Implements Control as host calls on handle_, together with ownership and file drag-and-drop
 * dispatch. Owned handles come from the protected constructor, which refuses null. Borrowed
 * handles come from Borrowed or SetBorrowedHandle. The destructor destroys owned handles and only
 * unregisters its event routines on borrowed ones. The scaled setters query the display ratio from
 * the host on each call. For drag and drop, the static routines turn the host's path array into a
 * StringList and call the stored handler inside HandleErrors.
 */
#include "gui/Control.h"

#include "host/ErrorHandler.h"
#include "gui/Font.h"
#include "gui/Scaling.h"
#include "gui/Sizer.h"
#include "host/HostCall.h"

namespace px {

namespace {

// Copies `count` host strings into a new list; a null array gives an empty list whatever count
// says.
Control::StringList Paths(const char16_t* const* paths, uint32_t count) {
  Control::StringList list;
  if (paths == nullptr) return list;
  list.reserve(count);
  for (uint32_t i = 0; i < count; ++i) list.emplace_back(paths[i]);
  return list;
}

}  // namespace

// Delegates to the owning constructor, so a null CreateControl result is refused and a created
// handle is destroyed with this object.
Control::Control(const Control* parent)
    : Control(API->Control.CreateControl(ParentHandle(parent)), "CreateControl") {}

// owned_ stays false, so the destructor never destroys this handle.
Control::Control(Borrowed control) : handle_(control.handle) {}

Control::Control(api_handle handle, const char* creator)
    : handle_(RequireHandle(handle, creator)), owned_(true) {}

Control::~Control() {
  // A null handle has nothing to release, and no host call can be made once API is null.
  if (handle_ == nullptr || API == nullptr) return;
  if (owned_) {
    API->Global.DestroyObject(handle_);
  } else {
    // A borrowed control outlives this wrapper: it must not call back into it.
    if (fileDrag_) API->Control.SetFileDragEventRoutine(handle_, nullptr, nullptr);
    if (fileDrop_) API->Control.SetFileDropEventRoutine(handle_, nullptr, nullptr);
  }
}

// Replaces handle_ without releasing the previous one and marks it borrowed, so the destructor
// will only unregister event routines on it.
void Control::SetBorrowedHandle(api_handle handle) {
  handle_ = handle;
  owned_ = false;
}

void Control::SetSizer(Sizer& sizer) {
  TRVX_HOST_CALL(Control, SetControlSizer, handle_, sizer.Handle());
}

void Control::SetFixedSize(int width, int height) {
  TRVX_HOST_CALL(Control, SetControlFixedSize, handle_, width, height);
}

void Control::SetMinSize(int width, int height) {
  TRVX_HOST_CALL(Control, SetControlMinSize, handle_, width, height);
}

void Control::SetMaxSize(int width, int height) {
  TRVX_HOST_CALL(Control, SetControlMaxSize, handle_, width, height);
}

void Control::SetScaledFixedSize(int width, int height) {
  // Each dimension is converted separately; for example, at a display ratio of 1.5, a width of 100
  // becomes 150 device pixels.
  SetFixedSize(LogicalPixelsToPhysical(width), LogicalPixelsToPhysical(height));
}

void Control::SetScaledFixedWidth(int width) { SetFixedWidth(LogicalPixelsToPhysical(width)); }

void Control::SetScaledMinSize(int width, int height) {
  SetMinSize(LogicalPixelsToPhysical(width), LogicalPixelsToPhysical(height));
}

Size Control::MinSize() const {
  int32_t w = 0, h = 0;
  TRVX_HOST_CALL(Control, GetControlMinSize, handle_, &w, &h);
  return {w, h};
}

Size Control::MaxSize() const {
  int32_t w = 0, h = 0;
  TRVX_HOST_CALL(Control, GetControlMaxSize, handle_, &w, &h);
  return {w, h};
}

Rect Control::ClientRect() const {
  api_rect r{};
  TRVX_HOST_CALL(Control, GetClientRect, handle_, &r);
  // Copies the host rectangle corner by corner; Width() and Height() are derived from it.
  return {r.x0, r.y0, r.x1, r.y1};
}

Point Control::Position() const {
  int32_t x = 0, y = 0;
  TRVX_HOST_CALL(Control, GetControlPosition, handle_, &x, &y);
  return {x, y};
}

void Control::Move(int x, int y) { TRVX_HOST_CALL(Control, SetControlPosition, handle_, x, y); }

void Control::Resize(int width, int height) {
  TRVX_HOST_CALL(Control, SetControlSize, handle_, width, height);
}

void Control::AdjustToContents() { TRVX_HOST_CALL(Control, AdjustControlToContents, handle_); }

void Control::EnsureLayoutUpdated() {
  TRVX_HOST_CALL(Control, EnsureControlLayoutUpdated, handle_);
}

bool Control::IsVisible() const {
  api_bool visible = 0;
  TRVX_HOST_CALL(Control, GetControlVisible, handle_, &visible);
  return visible != 0;
}

void Control::SetVisible(bool visible) {
  TRVX_HOST_CALL(Control, SetControlVisible, handle_, visible ? 1 : 0);
}

void Control::Enable(bool enable) {
  TRVX_HOST_CALL(Control, SetControlEnabled, handle_, enable ? 1 : 0);
}

void Control::EnableUpdates(bool enable) {
  TRVX_HOST_CALL(Control, SetControlUpdatesEnabled, handle_, enable ? 1 : 0);
}

void Control::Focus() { TRVX_HOST_CALL(Control, SetControlFocus, handle_); }

px::Font Control::Font() const { return px::Font(API->Control.GetControlFont(handle_)); }

double Control::DisplayPixelRatio() const {
  // Stays 1, meaning no scaling, unless the host writes a ratio.
  double ratio = 1;
  TRVX_HOST_CALL(Control, GetControlDisplayPixelRatio, handle_, &ratio);
  return ratio;
}

double Control::ResourcePixelRatio() const {
  double ratio = 1;
  TRVX_HOST_CALL(Control, GetControlResourcePixelRatio, handle_, &ratio);
  return ratio;
}

int Control::LogicalPixelsToPhysical(double logical) const {
  // For example, 7 logical pixels at a ratio of 1.5 is 10.5, which ties to even and gives 10.
  return ScaledPixels(logical, DisplayPixelRatio());
}

String Control::ScaledResource(const String& path) const {
  return ScaledResourcePath(path, ResourcePixelRatio());
}

void Control::SetToolTip(const String& toolTip) {
  TRVX_HOST_CALL(Control, SetWindowToolTip, handle_, toolTip.c_str());
}

void Control::SetWindowTitle(const String& title) {
  TRVX_HOST_CALL(Control, SetWindowTitle, handle_, title.c_str());
}

// Returned as Borrowed so that a wrapper built from it never destroys the window.
Control::Borrowed Control::Window() const {
  api_handle window = nullptr;
  TRVX_HOST_CALL(Control, GetControlWindow, handle_, &window);
  return {window};
}

void Control::RegisterFileDrag() {
  // `this` comes back as the context of every drag event, so the control must stay at this address
  // while registered.
  TRVX_HOST_CALL(Control, SetFileDragEventRoutine, handle_, this, &Control::FileDragRoutine);
}

void Control::RegisterFileDrop() {
  TRVX_HOST_CALL(Control, SetFileDropEventRoutine, handle_, this, &Control::FileDropRoutine);
}

void Control::FileDragRoutine(api_handle, void* context, int32_t x, int32_t y,
                              const char16_t* const* paths, uint32_t count, uint32_t modifiers,
                              api_bool* accept) {
  HandleErrors([&] {
    Control& control = *static_cast<Control*>(context);
    // Without an accept pointer from the host, the handler starts from true; otherwise it starts
    // from the host's current value.
    bool wants = accept == nullptr || *accept != 0;
    control.fileDrag_(control, Point{x, y}, Paths(paths, count), modifiers, wants);
    // Writes back the handler's decision; without a pointer, the decision goes nowhere.
    if (accept != nullptr) *accept = wants ? 1 : 0;
  });
}

void Control::FileDropRoutine(api_handle, void* context, int32_t x, int32_t y,
                              const char16_t* const* paths, uint32_t count, uint32_t modifiers) {
  HandleErrors([&] {
    Control& control = *static_cast<Control*>(context);
    // A null path array reaches the handler as an empty list.
    control.fileDrop_(control, Point{x, y}, Paths(paths, count), modifiers);
  });
}

}  // namespace px
