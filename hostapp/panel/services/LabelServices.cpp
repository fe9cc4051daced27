// "Label/..." and "Frame/..." on QLabel.
#include <QLabel>

#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

// Null unless the handle is a registered Label control; the error is reported under `function`.
QLabel* LabelOf(api_handle label, const char* function) {
  ControlObject* c = LookupControl(label, function, {ControlKind::Label}, "a label");
  return c != nullptr ? c->As<QLabel>() : nullptr;
}

api_handle CreateLabel(api_handle parent) {
  QWidget* parentWidget = nullptr;
  if (!ParentWidgetOf(parent, "Label/CreateLabel", parentWidget)) return nullptr;
  auto* label = new QLabel(parentWidget);
  // A new label starts as plain text, left-aligned and vertically centred. Markup in its text
  // shows literally until SetLabelRichTextEnabled turns rich text on.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return RegisterControl(new ControlObject(ControlKind::Label, label, true));
}

api_bool SetLabelAlignment(api_handle label, int32_t alignment) {
  QLabel* l = LabelOf(label, "Label/SetLabelAlignment");
  if (l == nullptr) return 0;
  // QtAlignment turns each known API bit into its Qt flag and drops the rest. An alignment of 0
  // therefore sets no Qt flags at all.
  l->setAlignment(Qt::Alignment(QtAlignment(alignment)));
  return 1;
}

api_bool SetLabelMargin(api_handle label, int32_t margin) {
  QLabel* l = LabelOf(label, "Label/SetLabelMargin");
  if (l == nullptr) return 0;
  // Negative margins are clamped, so -5 becomes 0.
  l->setMargin(std::max(margin, 0));
  return 1;
}

api_bool SetLabelRichTextEnabled(api_handle label, api_bool enabled) {
  QLabel* l = LabelOf(label, "Label/SetLabelRichTextEnabled");
  if (l == nullptr) return 0;
  // Changes how the current and later texts are interpreted; the stored text itself is unchanged.
  l->setTextFormat(enabled ? Qt::RichText : Qt::PlainText);
  return 1;
}

api_bool SetLabelText(api_handle label, const char16_t* text) {
  QLabel* l = LabelOf(label, "Label/SetLabelText");
  if (l == nullptr) return 0;
  l->setText(QtText(text));
  return 1;
}

api_bool SetLabelWordWrappingEnabled(api_handle label, api_bool enabled) {
  QLabel* l = LabelOf(label, "Label/SetLabelWordWrappingEnabled");
  if (l == nullptr) return 0;
  // Any nonzero value enables wrapping.
  l->setWordWrap(enabled != 0);
  return 1;
}

// Frame styles apply only to labels here; any other control kind fails in LabelOf. Each API style
// maps to one Qt shape-and-shadow pair. An unknown value fails with its number and leaves the
// frame unchanged.
api_bool SetFrameStyle(api_handle control, int32_t style) {
  QLabel* l = LabelOf(control, "Frame/SetFrameStyle");
  if (l == nullptr) return 0;
  switch (style) {
    case API_FRAME_FLAT: l->setFrameStyle(QFrame::NoFrame); break;
    case API_FRAME_PLAIN: l->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case API_FRAME_RAISED: l->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    case API_FRAME_SUNKEN: l->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case API_FRAME_BOX: l->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    case API_FRAME_STYLED: l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); break;
    default: return Fail("Frame/SetFrameStyle", "unknown frame style " + std::to_string(style));
  }
  return 1;
}

}  // namespace

void RegisterLabelServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, Label, CreateLabel, CreateLabel);
  HOSTAPP_REPLACE(r, Label, SetLabelAlignment, SetLabelAlignment);
  HOSTAPP_REPLACE(r, Label, SetLabelMargin, SetLabelMargin);
  HOSTAPP_REPLACE(r, Label, SetLabelRichTextEnabled, SetLabelRichTextEnabled);
  HOSTAPP_REPLACE(r, Label, SetLabelText, SetLabelText);
  HOSTAPP_REPLACE(r, Label, SetLabelWordWrappingEnabled, SetLabelWordWrappingEnabled);
  HOSTAPP_REPLACE(r, Frame, SetFrameStyle, SetFrameStyle);
}

}  // namespace hostapp::panel
