// "Button/..." on QPushButton, QToolButton and QCheckBox; "Bitmap/..." on
// QPixmap.
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/platform/ResourcePaths.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

// The kinds the Button/ lookups below pass to LookupControl, together with the description "a
// button".
constexpr std::initializer_list<ControlKind> kButtons = {
    ControlKind::PushButton, ControlKind::ToolButton, ControlKind::CheckBox};

// Returns nullptr when the parent cannot be resolved. The default branch builds a check box, and
// the three Create functions below pass only the three button kinds.
api_handle CreateButton(api_handle parent, ControlKind kind, const char* function) {
  QWidget* parentWidget = nullptr;
  if (!ParentWidgetOf(parent, function, parentWidget)) return nullptr;
  QAbstractButton* button = nullptr;
  switch (kind) {
    case ControlKind::PushButton: {
      auto* b = new QPushButton(parentWidget);
      // Without this, a push button inside a dialog can become the default and be pressed by
      // Return.
      b->setAutoDefault(false);
      button = b;
      break;
    }
    case ControlKind::ToolButton: {
      auto* b = new QToolButton(parentWidget);
      // Draws the tool button flat until the pointer is over it.
      b->setAutoRaise(true);
      button = b;
      break;
    }
    default: button = new QCheckBox(parentWidget); break;
  }
  auto* object = new ControlObject(kind, button, true);
  // The button is the connection's context, so the connection ends when the button is destroyed.
  // The routine runs only when one is set. Its last argument is 1 only for a checkable button that
  // is now checked; plain push buttons always pass 0.
  QObject::connect(button, &QAbstractButton::clicked, button, [object, button](bool checked) {
    if (object->click)
      object->click.fn(object->Handle(), object->click.context,
                       button->isCheckable() && checked ? 1 : 0);
  });
  return RegisterControl(object);
}

api_handle CreateCheckBox(api_handle parent) {
  return CreateButton(parent, ControlKind::CheckBox, "Button/CreateCheckBox");
}
api_handle CreatePushButton(api_handle parent) {
  return CreateButton(parent, ControlKind::PushButton, "Button/CreatePushButton");
}
api_handle CreateToolButton(api_handle parent) {
  return CreateButton(parent, ControlKind::ToolButton, "Button/CreateToolButton");
}

api_bool GetButtonChecked(api_handle button, api_bool* checked) {
  ControlObject* c = LookupControl(button, "Button/GetButtonChecked", kButtons, "a button");
  if (c == nullptr) return 0;
  // The handle is checked before the flag pointer, so an unknown handle fails with the lookup's
  // message.
  if (checked == nullptr) return Fail("Button/GetButtonChecked", "null flag");
  *checked = c->As<QAbstractButton>()->isChecked() ? 1 : 0;
  return 1;
}

api_bool SetButtonChecked(api_handle button, api_bool checked) {
  ControlObject* c = LookupControl(button, "Button/SetButtonChecked", kButtons, "a button");
  if (c == nullptr) return 0;
  auto* b = c->As<QAbstractButton>();
  // Qt ignores setChecked on a button that is not checkable, so the call fails instead of doing
  // nothing silently.
  if (!b->isCheckable()) return Fail("Button/SetButtonChecked", "the button cannot be checked");
  b->setChecked(checked != 0);
  return 1;
}

api_bool SetButtonClickEventRoutine(api_handle button, void* context,
                                    api_button_click_event_routine routine) {
  ControlObject* c =
      LookupControl(button, "Button/SetButtonClickEventRoutine", kButtons, "a button");
  if (c == nullptr) return 0;
  // Replaces any earlier routine and context.
  c->click = {routine, context};
  return 1;
}

api_bool SetButtonIcon(api_handle button, api_handle bitmap) {
  ControlObject* c = LookupControl(button, "Button/SetButtonIcon", kButtons, "a button");
  if (c == nullptr) return 0;
  auto* b = c->As<QAbstractButton>();
  // A null bitmap clears both the icon and the recorded path.
  if (bitmap == nullptr) {
    b->setIcon(QIcon());
    c->SetIconPath(QString());
    return 1;
  }
  BitmapObject* bm = LookupBitmap(bitmap, "Button/SetButtonIcon");
  if (bm == nullptr) return 0;
  b->setIcon(QIcon(bm->pixmap));
  // Shows the pixmap at its own size rather than the style's icon size. A null pixmap keeps the
  // size set before.
  if (!bm->pixmap.isNull()) b->setIconSize(bm->pixmap.size());
  c->SetIconPath(bm->path);
  return 1;
}

api_bool SetButtonText(api_handle button, const char16_t* text) {
  ControlObject* c = LookupControl(button, "Button/SetButtonText", kButtons, "a button");
  if (c == nullptr) return 0;
  c->As<QAbstractButton>()->setText(QtText(text));
  return 1;
}

// The pixmap loads from the resolved path, but the path is recorded as the module gave it. A file
// that does not load yields a null pixmap that is still registered.
api_handle CreateBitmapFromFile(const char16_t* path) {
  if (path == nullptr) {
    Fail("Bitmap/CreateBitmapFromFile", "null path");
    return nullptr;
  }
  const QString given = QString::fromUtf16(path);
  return RegisterBitmap(new BitmapObject{QPixmap(ResolveResourcePath(given)), given});
}

}  // namespace

void RegisterButtonServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, Button, CreateCheckBox, CreateCheckBox);
  HOSTAPP_REPLACE(r, Button, CreatePushButton, CreatePushButton);
  HOSTAPP_REPLACE(r, Button, CreateToolButton, CreateToolButton);
  HOSTAPP_REPLACE(r, Button, GetButtonChecked, GetButtonChecked);
  HOSTAPP_REPLACE(r, Button, SetButtonChecked, SetButtonChecked);
  HOSTAPP_REPLACE(r, Button, SetButtonClickEventRoutine, SetButtonClickEventRoutine);
  HOSTAPP_REPLACE(r, Button, SetButtonIcon, SetButtonIcon);
  HOSTAPP_REPLACE(r, Button, SetButtonText, SetButtonText);
  HOSTAPP_REPLACE(r, Bitmap, CreateBitmapFromFile, CreateBitmapFromFile);
}

}  // namespace hostapp::panel
