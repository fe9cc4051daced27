/*
 * Enters panel objects in HandleTable under a kind and turns handles back into typed pointers.
 * Registration gives the table a deleter for the object's concrete type, and the handle is the
 * object's own address. Lookups check the kind first, then whether the object is still live
 * (widget, layout or window not null). A failed lookup returns null and sets the host's last error
 * through Fail. Controls and sizers are also appended to a creation log in registration order,
 * kept until ClearCreationLog.
 */
#include "hostapp/panel/objects/ObjectRegistry.h"

#include <algorithm>
#include <string>

#include "hostapp/services/HandleTable.h"
#include "hostapp/services/HostErrors.h"

namespace hostapp::panel {

namespace {

// Each entry holds the handle, whether it is a sizer, and the control's kind; sizer entries keep
// the default kind.
std::vector<CreatedObject> s_log;

template <class T>
api_handle Add(T* object, HandleKind kind) {
  // The lambda captures the typed pointer, so when the table releases the handle it deletes the
  // object as T.
  HandleTable::Add(object, kind, [object] { delete object; });
  return object;
}

template <class T>
T* Lookup(api_handle handle, HandleKind kind, const char* function, const char* what) {
  // The kind is checked before the cast, so a font handle passed where a control is wanted fails
  // with "<function>: not a control handle".
  if (!HandleTable::Is(handle, kind)) {
    Fail(function, std::string("not ") + what + " handle");
    return nullptr;
  }
  return static_cast<T*>(handle);
}

}  // namespace

// The error code is kHostErrorInvalidHandle whatever the reason, and the result is always false,
// so bool callers can return Fail(...) directly.
bool Fail(const char* function, const std::string& why) {
  SetHostError(kHostErrorInvalidHandle, std::string(function) + ": " + why);
  return false;
}

api_handle RegisterControl(ControlObject* control, bool logged) {
  // The kind is recorded now, at registration.
  if (logged) s_log.push_back({control, false, control->Kind()});
  return Add(control, HandleKind::Control);
}

api_handle RegisterSizer(SizerObject* sizer) {
  s_log.push_back({sizer, true});
  return Add(sizer, HandleKind::Sizer);
}

api_handle RegisterFont(FontObject* font) { return Add(font, HandleKind::Font); }
api_handle RegisterBitmap(BitmapObject* bitmap) { return Add(bitmap, HandleKind::Bitmap); }
api_handle RegisterImageWindow(ImageWindowObject* w) { return Add(w, HandleKind::ImageWindow); }
api_handle RegisterView(ViewObject* view) { return Add(view, HandleKind::View); }

api_handle RegisterHostControl(ControlObject* control) {
  // No deleter is passed, unlike Add, and the control is not logged.
  HandleTable::Add(control, HandleKind::Control);
  return control;
}

void Unregister(const void* handle) { HandleTable::Forget(handle); }

ControlObject* LookupControl(api_handle handle, const char* function) {
  auto* c = Lookup<ControlObject>(handle, HandleKind::Control, function, "a control");
  // A registered control whose widget pointer is null has lost its widget along with its parent,
  // so it counts as gone.
  if (c != nullptr && c->Widget() == nullptr) {
    Fail(function, "the control no longer exists (it went with its parent)");
    return nullptr;
  }
  return c;
}

ControlObject* LookupControl(api_handle handle, const char* function,
                             std::initializer_list<ControlKind> kinds, const char* what) {
  ControlObject* c = LookupControl(handle, function);
  if (c == nullptr) return nullptr;
  // This runs after the liveness check, so a dead control is reported as no longer existing, not
  // as the wrong kind. For example, with what "a button" and a live edit control, the message is
  // "<function>: not a button (a <kind name>)".
  if (std::find(kinds.begin(), kinds.end(), c->Kind()) == kinds.end()) {
    Fail(function, std::string("not ") + what + " (a " + ControlKindName(c->Kind()) + ")");
    return nullptr;
  }
  return c;
}

bool ParentWidgetOf(api_handle parent, const char* function, QWidget*& widget) {
  widget = nullptr;
  // A null parent is not an error: it succeeds, and widget stays null.
  if (parent == nullptr) return true;
  ControlObject* p = LookupControl(parent, function);
  if (p == nullptr) return false;
  widget = p->Widget();
  return true;
}

SizerObject* LookupSizer(api_handle handle, const char* function) {
  auto* s = Lookup<SizerObject>(handle, HandleKind::Sizer, function, "a sizer");
  if (s != nullptr && s->Layout() == nullptr) {
    Fail(function, "the sizer no longer exists (it went with its holder)");
    return nullptr;
  }
  return s;
}

FontObject* LookupFont(api_handle handle, const char* function) {
  return Lookup<FontObject>(handle, HandleKind::Font, function, "a font");
}

BitmapObject* LookupBitmap(api_handle handle, const char* function) {
  return Lookup<BitmapObject>(handle, HandleKind::Bitmap, function, "a bitmap");
}

// Only the kind is checked here; nodes have no liveness test.
NodeObject* LookupNode(api_handle handle, const char* function) {
  return Lookup<NodeObject>(handle, HandleKind::TreeNode, function, "a tree box node");
}

ImageWindowObject* LookupImageWindow(api_handle handle, const char* function) {
  auto* w = Lookup<ImageWindowObject>(handle, HandleKind::ImageWindow, function, "an image window");
  // A null window marks an image window that has been closed.
  if (w != nullptr && w->window == nullptr) {
    Fail(function, "the image window has been closed");
    return nullptr;
  }
  return w;
}

ViewObject* LookupView(api_handle handle, const char* function) {
  auto* v = Lookup<ViewObject>(handle, HandleKind::View, function, "a view");
  if (v != nullptr && v->window == nullptr) {
    Fail(function, "the view's image window has been closed");
    return nullptr;
  }
  return v;
}

// This returns the vector itself, so iterators held across a later registration may be invalidated
// by push_back.
const std::vector<CreatedObject>& CreationLog() { return s_log; }

void ClearCreationLog() { s_log.clear(); }

}  // namespace hostapp::panel
