// "Edit/..." on QLineEdit. An edit completes on Enter and when it loses the
// keyboard focus after a change (QLineEdit::editingFinished).
#include <QLineEdit>

#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

// Returns the QLineEdit only when the handle is a registered Edit control. LookupControl reports
// any other case under `function`, and the caller gets null.
QLineEdit* EditOf(api_handle edit, const char* function) {
  ControlObject* c = LookupControl(edit, function, {ControlKind::Edit}, "an edit");
  return c != nullptr ? c->As<QLineEdit>() : nullptr;
}

api_handle CreateEdit(api_handle parent) {
  QWidget* parentWidget = nullptr;
  if (!ParentWidgetOf(parent, "Edit/CreateEdit", parentWidget)) return nullptr;
  auto* edit = new QLineEdit(parentWidget);
  auto* object = new ControlObject(ControlKind::Edit, edit, true);
  // The lambda captures the ControlObject rather than a routine, so it calls whatever
  // SetEditCompletedEventRoutine stored last. The edit is the connection's context object, so the
  // connection ends with the widget.
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [object] {
    if (object->editCompleted)
      object->editCompleted.fn(object->Handle(), object->editCompleted.context);
  });
  return RegisterControl(object);
}

api_bool GetEditText(api_handle edit, api_text_sink sink, void* context) {
  QLineEdit* e = EditOf(edit, "Edit/GetEditText");
  if (e == nullptr) return 0;
  if (sink == nullptr) return Fail("Edit/GetEditText", "null sink");
  SendText(sink, context, e->text());
  return 1;
}

api_bool SetEditCompletedEventRoutine(api_handle edit, void* context,
                                      api_edit_event_routine routine) {
  ControlObject* c =
      LookupControl(edit, "Edit/SetEditCompletedEventRoutine", {ControlKind::Edit}, "an edit");
  if (c == nullptr) return 0;
  // Replaces any earlier routine and context together. The editingFinished handler reads this pair
  // each time it fires.
  c->editCompleted = {routine, context};
  return 1;
}

api_bool SetEditSelected(api_handle edit, api_bool selectAll) {
  QLineEdit* e = EditOf(edit, "Edit/SetEditSelected");
  if (e == nullptr) return 0;
  // Nonzero selects all the text; zero only clears the selection and leaves the text as it is.
  if (selectAll)
    e->selectAll();
  else
    e->deselect();
  return 1;
}

api_bool SetEditText(api_handle edit, const char16_t* text) {
  QLineEdit* e = EditOf(edit, "Edit/SetEditText");
  if (e == nullptr) return 0;
  // A null text empties the edit. Setting text from code does not emit editingFinished, so the
  // completed routine is not called here.
  e->setText(QtText(text));
  return 1;
}

}  // namespace

void RegisterEditServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, Edit, CreateEdit, CreateEdit);
  HOSTAPP_REPLACE(r, Edit, GetEditText, GetEditText);
  HOSTAPP_REPLACE(r, Edit, SetEditCompletedEventRoutine, SetEditCompletedEventRoutine);
  HOSTAPP_REPLACE(r, Edit, SetEditSelected, SetEditSelected);
  HOSTAPP_REPLACE(r, Edit, SetEditText, SetEditText);
}

}  // namespace hostapp::panel
