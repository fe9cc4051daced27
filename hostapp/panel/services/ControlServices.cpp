// "Control/..." and "Font/..." on Qt widgets.
#include <QApplication>
#include <QFontMetrics>
#include <QLayout>

#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/panel/widgets/SizeLimits.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/panel/widgets/TreeBoxView.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

// Lays out `w` and what holds it now: pending layout requests first, then
// the layouts from the top-level window down.
void UpdateLayouts(QWidget& w) {
  // Pending layout requests are processed first, so layouts already marked dirty are up to date
  // before the explicit pass from the top window.
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (auto* tool = qobject_cast<ToolWindow*>(w.window())) {
    tool->UpdateLayout();
    return;
  }
  ApplyLayouts(*w.window());
}

api_bool AdjustControlToContents(api_handle control) {
  ControlObject* c = LookupControl(control, "Control/AdjustControlToContents");
  if (c == nullptr) return 0;
  QWidget& w = *c->Widget();
  UpdateLayouts(w);
  // Not QWidget::adjustSize(), which limits windows to part of the screen.
  if (ToolWindow* tool = c->Window()) {
    tool->resize(tool->sizeHint().expandedTo(tool->minimumSize()).boundedTo(tool->maximumSize()));
    tool->UpdateLayout();
  } else {
    w.resize(w.sizeHint().expandedTo(w.minimumSize()).boundedTo(w.maximumSize()));
    ApplyLayouts(w);
  }
  return 1;
}

api_handle CreateControl(api_handle parent) {
  QWidget* parentWidget = nullptr;
  if (!ParentWidgetOf(parent, "Control/CreateControl", parentWidget)) return nullptr;
  // A plain container widget with no content of its own.
  return RegisterControl(new ControlObject(ControlKind::Control, new QWidget(parentWidget), true));
}

api_bool EnsureControlLayoutUpdated(api_handle control) {
  ControlObject* c = LookupControl(control, "Control/EnsureControlLayoutUpdated");
  if (c == nullptr) return 0;
  UpdateLayouts(*c->Widget());
  return 1;
}

api_bool GetClientRect(api_handle control, api_rect* rect) {
  ControlObject* c = LookupControl(control, "Control/GetClientRect");
  if (c == nullptr) return 0;
  if (rect == nullptr) return Fail("Control/GetClientRect", "null rectangle");
  *rect = api_rect{0, 0, c->Widget()->width(), c->Widget()->height()};
  return 1;
}

api_bool GetControlDisplayPixelRatio(api_handle control, double* ratio) {
  // The handle is validated even though the ratio comes from the shared context and is the same
  // for every control.
  if (LookupControl(control, "Control/GetControlDisplayPixelRatio") == nullptr) return 0;
  if (ratio == nullptr) return Fail("Control/GetControlDisplayPixelRatio", "null ratio");
  *ratio = Context().displayPixelRatio;
  return 1;
}

api_handle GetControlFont(api_handle control) {
  ControlObject* c = LookupControl(control, "Control/GetControlFont");
  if (c == nullptr) return nullptr;
  // Each call registers a new FontObject holding the widget's font at this moment.
  return RegisterFont(new FontObject{c->Widget()->font()});
}

// The limits the module set, not Qt's (see SizeLimits).
api_bool GetLimit(api_handle control, const char* function, int SizeLimits::*widthLimit,
                  int SizeLimits::*heightLimit, int32_t* width, int32_t* height) {
  // The member pointers choose whether the minimum or the maximum pair is read. Values come from
  // the control's stored limits, not from the widget's.
  ControlObject* c = LookupControl(control, function);
  if (c == nullptr) return 0;
  if (width == nullptr || height == nullptr) return Fail(function, "null size");
  *width = c->Limits().*widthLimit;
  *height = c->Limits().*heightLimit;
  return 1;
}

api_bool GetControlMaxSize(api_handle control, int32_t* width, int32_t* height) {
  return GetLimit(control, "Control/GetControlMaxSize", &SizeLimits::maxWidth,
                  &SizeLimits::maxHeight, width, height);
}

api_bool GetControlMinSize(api_handle control, int32_t* width, int32_t* height) {
  return GetLimit(control, "Control/GetControlMinSize", &SizeLimits::minWidth,
                  &SizeLimits::minHeight, width, height);
}

api_bool GetControlPosition(api_handle control, int32_t* x, int32_t* y) {
  ControlObject* c = LookupControl(control, "Control/GetControlPosition");
  if (c == nullptr) return 0;
  if (x == nullptr || y == nullptr) return Fail("Control/GetControlPosition", "null position");
  // A control shown as a tool window reports its client position. Any other control reports its
  // position within its parent.
  const QPoint p = c->Window() != nullptr ? c->Window()->ClientPosition() : c->Widget()->pos();
  *x = p.x();
  *y = p.y();
  return 1;
}

api_bool GetControlResourcePixelRatio(api_handle control, double* ratio) {
  if (LookupControl(control, "Control/GetControlResourcePixelRatio") == nullptr) return 0;
  if (ratio == nullptr) return Fail("Control/GetControlResourcePixelRatio", "null ratio");
  *ratio = Context().resourcePixelRatio;
  return 1;
}

api_bool GetControlVisible(api_handle control, api_bool* visible) {
  ControlObject* c = LookupControl(control, "Control/GetControlVisible");
  if (c == nullptr) return 0;
  if (visible == nullptr) return Fail("Control/GetControlVisible", "null flag");
  *visible = c->VisibleFlag() ? 1 : 0;
  return 1;
}

api_bool GetControlWindow(api_handle control, api_handle* window) {
  ControlObject* c = LookupControl(control, "Control/GetControlWindow");
  if (c == nullptr) return 0;
  if (window == nullptr) return Fail("Control/GetControlWindow", "null window");
  // The handle of the control owning the top-level widget. If no control owns that widget, the
  // control's own handle is returned.
  ControlObject* top = ControlObject::Of(c->Widget()->window());
  *window = top != nullptr ? top->Handle() : c->Handle();
  return 1;
}

api_bool SetControlEnabled(api_handle control, api_bool enabled) {
  ControlObject* c = LookupControl(control, "Control/SetControlEnabled");
  if (c == nullptr) return 0;
  c->Widget()->setEnabled(enabled != 0);
  return 1;
}

// Changes the limits the module set and gives the widget what they allow.
api_bool SetLimits(api_handle control, const char* function,
                   void (SizeLimits::*set)(int width, int height), int32_t width, int32_t height) {
  // The setter stores the new pair, and ApplyLimits then passes the limits to the widget; the
  // member pointer picks fixed, maximum or minimum.
  ControlObject* c = LookupControl(control, function);
  if (c == nullptr) return 0;
  (c->Limits().*set)(width, height);
  c->ApplyLimits();
  return 1;
}

api_bool SetControlFixedSize(api_handle control, int32_t width, int32_t height) {
  return SetLimits(control, "Control/SetControlFixedSize", &SizeLimits::SetFixed, width, height);
}

api_bool SetControlFocus(api_handle control) {
  ControlObject* c = LookupControl(control, "Control/SetControlFocus");
  if (c == nullptr) return 0;
  c->Widget()->setFocus(Qt::OtherFocusReason);
  return 1;
}

api_bool SetControlMaxSize(api_handle control, int32_t width, int32_t height) {
  return SetLimits(control, "Control/SetControlMaxSize", &SizeLimits::SetMaximum, width, height);
}

api_bool SetControlMinSize(api_handle control, int32_t width, int32_t height) {
  return SetLimits(control, "Control/SetControlMinSize", &SizeLimits::SetMinimum, width, height);
}

api_bool SetControlPosition(api_handle control, int32_t x, int32_t y) {
  ControlObject* c = LookupControl(control, "Control/SetControlPosition");
  if (c == nullptr) return 0;
  if (c->Window() != nullptr)
    c->Window()->MoveClientTo(QPoint(x, y));
  else
    c->Widget()->move(x, y);
  return 1;
}

api_bool SetControlSize(api_handle control, int32_t width, int32_t height) {
  ControlObject* c = LookupControl(control, "Control/SetControlSize");
  if (c == nullptr) return 0;
  QWidget& w = *c->Widget();
  // A negative dimension keeps the current one. A 120x30 control given (-1, 50) becomes 120x50,
  // then plain widgets are clamped to their minimum and maximum.
  const QSize size(width < 0 ? w.width() : width, height < 0 ? w.height() : height);
  if (c->Window() != nullptr)
    c->Window()->ResizeClient(size);
  else
    w.resize(size.expandedTo(w.minimumSize()).boundedTo(w.maximumSize()));
  return 1;
}

api_bool SetControlSizer(api_handle control, api_handle sizer) {
  ControlObject* c = LookupControl(control, "Control/SetControlSizer");
  // The sizer is looked up only when the control was found, so s is null on either failure.
  SizerObject* s = c != nullptr ? LookupSizer(sizer, "Control/SetControlSizer") : nullptr;
  if (s == nullptr) return 0;
  // A widget takes one layout. A sizer layout that already has a parent is installed elsewhere.
  if (c->Widget()->layout() != nullptr)
    return Fail("Control/SetControlSizer", "the control has a sizer already");
  if (s->Layout()->parent() != nullptr)
    return Fail("Control/SetControlSizer", "the sizer is in use already");
  c->Widget()->setLayout(s->Layout());
  return 1;
}

api_bool SetControlUpdatesEnabled(api_handle control, api_bool enabled) {
  ControlObject* c = LookupControl(control, "Control/SetControlUpdatesEnabled");
  if (c == nullptr) return 0;
  // Tree boxes switch updates through their own SetUpdatesOn instead of the widget's.
  if (TreeBoxView* tree = c->Kind() == ControlKind::TreeBox ? c->Tree() : nullptr)
    tree->SetUpdatesOn(enabled != 0);
  else
    c->Widget()->setUpdatesEnabled(enabled != 0);
  return 1;
}

api_bool SetControlVisible(api_handle control, api_bool visible) {
  ControlObject* c = LookupControl(control, "Control/SetControlVisible");
  if (c == nullptr) return 0;
  // The flag is recorded in every case, so GetControlVisible reports what the module asked for,
  // even for a control not yet shown.
  c->SetVisibleFlag(visible != 0);
  if (c->Window() != nullptr)
    c->Window()->setVisible(visible != 0);
  else if (visible == 0)
    c->Widget()->hide();
  // A control not yet placed would open as a window of its own; it shows
  // with the control that takes it.
  else if (c->Widget()->parentWidget() != nullptr)
    c->Widget()->show();
  return 1;
}

api_bool SetFileDragEventRoutine(api_handle control, void* context,
                                 api_file_drag_event_routine routine) {
  ControlObject* c = LookupControl(control, "Control/SetFileDragEventRoutine");
  if (c == nullptr) return 0;
  c->fileDrag = {routine, context};
  // Either routine turns on file drops for the control.
  c->EnableFileDrops();
  return 1;
}

api_bool SetFileDropEventRoutine(api_handle control, void* context,
                                 api_file_drop_event_routine routine) {
  ControlObject* c = LookupControl(control, "Control/SetFileDropEventRoutine");
  if (c == nullptr) return 0;
  c->fileDrop = {routine, context};
  c->EnableFileDrops();
  return 1;
}

api_bool SetWindowTitle(api_handle control, const char16_t* title) {
  ControlObject* c = LookupControl(control, "Control/SetWindowTitle");
  if (c == nullptr) return 0;
  // A control with a tool window titles that window.
  QWidget* w = c->Window() != nullptr ? c->Window() : c->Widget();
  w->setWindowTitle(QtText(title));
  return 1;
}

api_bool SetWindowToolTip(api_handle control, const char16_t* toolTip) {
  ControlObject* c = LookupControl(control, "Control/SetWindowToolTip");
  if (c == nullptr) return 0;
  c->Widget()->setToolTip(QtText(toolTip));
  return 1;
}

api_bool GetFontHeight(api_handle font, int32_t* height) {
  FontObject* f = LookupFont(font, "Font/GetFontHeight");
  if (f == nullptr) return 0;
  if (height == nullptr) return Fail("Font/GetFontHeight", "null height");
  const QFontMetrics metrics(f->font);
  *height = metrics.ascent() + metrics.descent();
  return 1;
}

}  // namespace

void RegisterControlServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, Control, AdjustControlToContents, AdjustControlToContents);
  HOSTAPP_REPLACE(r, Control, CreateControl, CreateControl);
  HOSTAPP_REPLACE(r, Control, EnsureControlLayoutUpdated, EnsureControlLayoutUpdated);
  HOSTAPP_REPLACE(r, Control, GetClientRect, GetClientRect);
  HOSTAPP_REPLACE(r, Control, GetControlDisplayPixelRatio, GetControlDisplayPixelRatio);
  HOSTAPP_REPLACE(r, Control, GetControlFont, GetControlFont);
  HOSTAPP_REPLACE(r, Control, GetControlMaxSize, GetControlMaxSize);
  HOSTAPP_REPLACE(r, Control, GetControlMinSize, GetControlMinSize);
  HOSTAPP_REPLACE(r, Control, GetControlPosition, GetControlPosition);
  HOSTAPP_REPLACE(r, Control, GetControlResourcePixelRatio, GetControlResourcePixelRatio);
  HOSTAPP_REPLACE(r, Control, GetControlVisible, GetControlVisible);
  HOSTAPP_REPLACE(r, Control, GetControlWindow, GetControlWindow);
  HOSTAPP_REPLACE(r, Control, SetControlEnabled, SetControlEnabled);
  HOSTAPP_REPLACE(r, Control, SetControlFixedSize, SetControlFixedSize);
  HOSTAPP_REPLACE(r, Control, SetControlFocus, SetControlFocus);
  HOSTAPP_REPLACE(r, Control, SetControlMaxSize, SetControlMaxSize);
  HOSTAPP_REPLACE(r, Control, SetControlMinSize, SetControlMinSize);
  HOSTAPP_REPLACE(r, Control, SetControlPosition, SetControlPosition);
  HOSTAPP_REPLACE(r, Control, SetControlSize, SetControlSize);
  HOSTAPP_REPLACE(r, Control, SetControlSizer, SetControlSizer);
  HOSTAPP_REPLACE(r, Control, SetControlUpdatesEnabled, SetControlUpdatesEnabled);
  HOSTAPP_REPLACE(r, Control, SetControlVisible, SetControlVisible);
  HOSTAPP_REPLACE(r, Control, SetFileDragEventRoutine, SetFileDragEventRoutine);
  HOSTAPP_REPLACE(r, Control, SetFileDropEventRoutine, SetFileDropEventRoutine);
  HOSTAPP_REPLACE(r, Control, SetWindowTitle, SetWindowTitle);
  HOSTAPP_REPLACE(r, Control, SetWindowToolTip, SetWindowToolTip);
  HOSTAPP_REPLACE(r, Font, GetFontHeight, GetFontHeight);
}

}  // namespace hostapp::panel
