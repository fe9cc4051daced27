// The panel's objects as handles: each is entered in the host's handle table,
// so that "Global/DestroyObject" releases it, and looked up by the services
// with clean failures (null and the host's last error naming the call).
// The registry also remembers the order in which controls and sizers were
// created, which maps the module's GUIData members to widgets (NameMap).
// Not thread-safe: user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_OBJECTS_OBJECTREGISTRY_H
#define TRVX_HOSTAPP_PANEL_OBJECTS_OBJECTREGISTRY_H

#include <vector>

#include "host/HostAPI.h"
#include "hostapp/panel/objects/ControlObject.h"
#include "hostapp/panel/objects/HostObjects.h"

namespace hostapp::panel {

// Takes ownership; the handle is the object's address. Controls (unless
// `logged` is false, as for viewports) and sizers are logged as created.
api_handle RegisterControl(ControlObject* control, bool logged = true);
api_handle RegisterSizer(SizerObject* sizer);
api_handle RegisterFont(FontObject* font);
api_handle RegisterBitmap(BitmapObject* bitmap);
api_handle RegisterImageWindow(ImageWindowObject* window);
api_handle RegisterView(ViewObject* view);
// A host-owned object (the tool window's handle): never released by the
// module; Unregister forgets it.
api_handle RegisterHostControl(ControlObject* control);
void Unregister(const void* handle);

// Lookups: null with the host's last error set to "<function>: <why>" when
// the handle is of another kind or its widget no longer exists.
ControlObject* LookupControl(api_handle handle, const char* function);
// A control of one of `kinds`; `what` names them in the message ("a button").
ControlObject* LookupControl(api_handle handle, const char* function,
                             std::initializer_list<ControlKind> kinds, const char* what);
SizerObject* LookupSizer(api_handle handle, const char* function);
FontObject* LookupFont(api_handle handle, const char* function);
BitmapObject* LookupBitmap(api_handle handle, const char* function);
NodeObject* LookupNode(api_handle handle, const char* function);
ImageWindowObject* LookupImageWindow(api_handle handle, const char* function);
ViewObject* LookupView(api_handle handle, const char* function);

// The widget new controls go into for `parent` (null: none). False, with the
// last error set, for a parent that is not a live control.
bool ParentWidgetOf(api_handle parent, const char* function, QWidget*& widget);

// Sets the host's last error to "<function>: <why>" and returns false.
bool Fail(const char* function, const std::string& why);

struct CreatedObject {
  api_handle handle = nullptr;
  bool sizer = false;
  ControlKind kind = ControlKind::Control;  // controls only
};

// Controls and sizers in creation order since the last ClearCreationLog.
const std::vector<CreatedObject>& CreationLog();
void ClearCreationLog();

}  // namespace hostapp::panel

#endif
