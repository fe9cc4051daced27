// "Sizer/..." on Qt box layouts.
#include <QBoxLayout>

#include <algorithm>

#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

// Qt inserts past the end only by appending; -1 and larger indices append.
int InsertionIndex(const QBoxLayout& layout, int32_t index) {
  // For a layout of 3 items, index 7 becomes 3, which appends, and -4 becomes -1, which also
  // appends.
  return index < 0 ? -1 : std::min(int(index), layout.count());
}

// The new sizer's layout has no parent yet. InsertSizer relies on that to tell a free sizer from
// one that is already placed.
api_handle CreateSizer(api_bool vertical) { return RegisterSizer(new SizerObject(vertical != 0)); }

api_bool GetSizerDisplayPixelRatio(api_handle sizer, double* ratio) {
  // The handle is checked before the out pointer, so a bad handle is the error reported first. The
  // ratio is the panel-wide value, the same for every sizer.
  if (LookupSizer(sizer, "Sizer/GetSizerDisplayPixelRatio") == nullptr) return 0;
  if (ratio == nullptr) return Fail("Sizer/GetSizerDisplayPixelRatio", "null ratio");
  *ratio = Context().displayPixelRatio;
  return 1;
}

api_bool InsertSizer(api_handle sizer, int32_t index, api_handle child, int32_t stretch) {
  SizerObject* s = LookupSizer(sizer, "Sizer/InsertSizer");
  // The child is looked up only after the outer sizer is found. A sizer holding itself is refused,
  // and so is a layout that already has a parent, whether from nesting or from being set on a
  // widget.
  SizerObject* c = s != nullptr ? LookupSizer(child, "Sizer/InsertSizer") : nullptr;
  if (c == nullptr) return 0;
  if (c == s) return Fail("Sizer/InsertSizer", "a sizer cannot hold itself");
  if (c->Layout()->parent() != nullptr)
    return Fail("Sizer/InsertSizer", "the sizer is in use already");
  // A negative stretch becomes 0.
  s->Layout()->insertLayout(InsertionIndex(*s->Layout(), index), c->Layout(), std::max(stretch, 0));
  return 1;
}

api_bool InsertSizerControl(api_handle sizer, int32_t index, api_handle control, int32_t stretch) {
  SizerObject* s = LookupSizer(sizer, "Sizer/InsertSizerControl");
  ControlObject* c = s != nullptr ? LookupControl(control, "Sizer/InsertSizerControl") : nullptr;
  if (c == nullptr) return 0;
  // Top-level windows and tree-box viewports are refused. A viewport wraps a tree box's own
  // viewport widget, which a layout must not take over.
  if (c->Window() != nullptr || c->Kind() == ControlKind::Viewport)
    return Fail("Sizer/InsertSizerControl", "a window or viewport cannot be laid out");
  s->Layout()->insertWidget(InsertionIndex(*s->Layout(), index), c->Widget(), std::max(stretch, 0));
  return 1;
}

api_bool InsertSizerSpacing(api_handle sizer, int32_t index, int32_t size) {
  SizerObject* s = LookupSizer(sizer, "Sizer/InsertSizerSpacing");
  if (s == nullptr) return 0;
  // A negative spacing size becomes 0.
  s->Layout()->insertSpacing(InsertionIndex(*s->Layout(), index), std::max(size, 0));
  return 1;
}

api_bool InsertSizerStretch(api_handle sizer, int32_t index, int32_t stretch) {
  SizerObject* s = LookupSizer(sizer, "Sizer/InsertSizerStretch");
  if (s == nullptr) return 0;
  // A negative stretch factor becomes 0.
  s->Layout()->insertStretch(InsertionIndex(*s->Layout(), index), std::max(stretch, 0));
  return 1;
}

api_bool SetSizerMargin(api_handle sizer, int32_t margin) {
  SizerObject* s = LookupSizer(sizer, "Sizer/SetSizerMargin");
  if (s == nullptr) return 0;
  const int m = std::max(margin, 0);
  // The one margin value is applied to all four sides.
  s->Layout()->setContentsMargins(m, m, m, m);
  return 1;
}

api_bool SetSizerSpacing(api_handle sizer, int32_t spacing) {
  SizerObject* s = LookupSizer(sizer, "Sizer/SetSizerSpacing");
  if (s == nullptr) return 0;
  s->Layout()->setSpacing(std::max(spacing, 0));
  return 1;
}

}  // namespace

void RegisterSizerServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, Sizer, CreateSizer, CreateSizer);
  HOSTAPP_REPLACE(r, Sizer, GetSizerDisplayPixelRatio, GetSizerDisplayPixelRatio);
  HOSTAPP_REPLACE(r, Sizer, InsertSizer, InsertSizer);
  HOSTAPP_REPLACE(r, Sizer, InsertSizerControl, InsertSizerControl);
  HOSTAPP_REPLACE(r, Sizer, InsertSizerSpacing, InsertSizerSpacing);
  HOSTAPP_REPLACE(r, Sizer, InsertSizerStretch, InsertSizerStretch);
  HOSTAPP_REPLACE(r, Sizer, SetSizerMargin, SetSizerMargin);
  HOSTAPP_REPLACE(r, Sizer, SetSizerSpacing, SetSizerSpacing);
}

}  // namespace hostapp::panel
