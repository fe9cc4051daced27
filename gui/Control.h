// A control of the host's user interface (a widget), as the module sees it:
// one host handle whose state (text, size, visibility, ...) lives in the host.
// Base of every control class of the panel.
//
// Ownership: a control created here owns its handle and releases it
// (Global/DestroyObject) when destroyed, which destroys the host control. A
// control made from a Borrowed handle (a window the host owns) never releases
// it. Controls are neither copied nor moved: the host hands the object's
// address back with every event.
//
// Errors: a refused host call throws APIFunctionError naming it. Event
// handlers are member functions of a receiver; they run inside the standard
// error handler, so nothing they throw reaches the host.
//
// Not thread-safe: the host's user-interface thread only. REQUIRES: the host
// interface is bound.
#ifndef TRVX_GUI_CONTROL_H
#define TRVX_GUI_CONTROL_H

#include <functional>
#include <vector>

#include "core/String.h"
#include "gui/Geometry.h"
#include "host/HostAPI.h"

namespace px {

class Font;
class Sizer;

class Control {
 public:
  using StringList = std::vector<String>;

  // A handle of a host-owned control, wrapped without taking it over.
  struct Borrowed {
    api_handle handle = nullptr;
  };

  // A new plain control ("Control/CreateControl"), child of `parent` or of
  // none when null.
  explicit Control(const Control* parent = nullptr);
  // Wraps a host-owned control; the destructor leaves it alone.
  explicit Control(Borrowed control);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  api_handle Handle() const { return handle_; }
  bool IsNull() const { return handle_ == nullptr; }
  // The same host control.
  friend bool operator==(const Control& a, const Control& b) { return a.handle_ == b.handle_; }

  // `sizer` lays out this control's client area; the sizer stays the caller's.
  void SetSizer(Sizer& sizer);

  // Size constraints in device pixels; -1 leaves a dimension unchanged,
  // kNoMaximumSize means no maximum.
  void SetFixedSize(int width, int height);
  void SetFixedWidth(int width) { SetFixedSize(width, -1); }
  void SetFixedHeight(int height) { SetFixedSize(-1, height); }
  void SetMinSize(int width, int height);
  void SetMinWidth(int width) { SetMinSize(width, -1); }
  void SetMinHeight(int height) { SetMinSize(-1, height); }
  void SetMaxSize(int width, int height);
  void SetMaxWidth(int width) { SetMaxSize(width, -1); }
  void SetMaxHeight(int height) { SetMaxSize(-1, height); }
  // The same in logical pixels, scaled by DisplayPixelRatio().
  void SetScaledFixedSize(int width, int height);
  void SetScaledFixedWidth(int width);
  void SetScaledMinSize(int width, int height);
  // The constraints as set (kNoMaximumSize: none).
  Size MinSize() const;
  Size MaxSize() const;

  // The client area as of the last layout (x0 = y0 = 0).
  Rect ClientRect() const;
  int Width() const { return ClientRect().Width(); }
  int Height() const { return ClientRect().Height(); }
  // A window: its client area's top-left corner on the screen; other
  // controls: relative to the parent.
  Point Position() const;
  void Move(int x, int y);
  // Resizes (a window: its client area) within the constraints.
  void Resize(int width, int height);
  void AdjustToContents();
  void EnsureLayoutUpdated();

  // The control's own visibility flag.
  bool IsVisible() const;
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void Enable(bool enable = true);
  void Disable() { Enable(false); }
  // Suspends (false) or resumes (true) repainting while many changes are made.
  void EnableUpdates(bool enable = true);
  void DisableUpdates() { EnableUpdates(false); }
  void Focus();

  // A copy of the control's font.
  px::Font Font() const;
  double DisplayPixelRatio() const;
  double ResourcePixelRatio() const;
  // Logical pixels in device pixels for this control (ties to even).
  int LogicalPixelsToPhysical(double logical) const;
  // The scaled copy of an icon resource that suits this control's screen.
  String ScaledResource(const String& path) const;

  void SetToolTip(const String& toolTip);
  void SetWindowTitle(const String& title);
  // The top-level window holding this control (host-owned).
  Borrowed Window() const;

  // Files dragged over this control: `accept` enters true; leave it true to
  // accept the drag. Files dropped: the same without `accept`.
  template <class R>
  void OnFileDrag(void (R::*handler)(Control& sender, const Point& position,
                                     const StringList& files, unsigned modifiers, bool& accept),
                  R& receiver) {
    R* r = &receiver;
    fileDrag_ = [r, handler](Control& s, const Point& p, const StringList& f, unsigned m,
                             bool& a) { (r->*handler)(s, p, f, m, a); };
    RegisterFileDrag();
  }
  template <class R>
  void OnFileDrop(void (R::*handler)(Control& sender, const Point& position,
                                     const StringList& files, unsigned modifiers),
                  R& receiver) {
    R* r = &receiver;
    fileDrop_ = [r, handler](Control& s, const Point& p, const StringList& f, unsigned m) {
      (r->*handler)(s, p, f, m);
    };
    RegisterFileDrop();
  }

 protected:
  // Takes over `handle`, just created by a subclass; APIFunctionError
  // `creator` when it is null.
  Control(api_handle handle, const char* creator);
  // The handle a new control is created under: the parent's, or null for none.
  static api_handle ParentHandle(const Control* parent) {
    return parent != nullptr ? parent->Handle() : nullptr;
  }
  // Sets a host-owned handle (the tool window handed over after construction).
  void SetBorrowedHandle(api_handle handle);

 private:
  static void FileDragRoutine(api_handle, void* context, int32_t x, int32_t y,
                              const char16_t* const* paths, uint32_t count, uint32_t modifiers,
                              api_bool* accept);
  static void FileDropRoutine(api_handle, void* context, int32_t x, int32_t y,
                              const char16_t* const* paths, uint32_t count, uint32_t modifiers);
  void RegisterFileDrag();
  void RegisterFileDrop();

  api_handle handle_ = nullptr;
  bool owned_ = false;
  std::function<void(Control&, const Point&, const StringList&, unsigned, bool&)> fileDrag_;
  std::function<void(Control&, const Point&, const StringList&, unsigned)> fileDrop_;
};

}  // namespace px

#endif
