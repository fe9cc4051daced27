/*
 * Wraps a host edit control. Text is read by letting the host fill a local String through
 * StoreText. Completion events come back to CompletedRoutine with this object as context, and
 * CompletedRoutine calls the stored handler inside HandleErrors.
 */
#include "gui/Edit.h"

#include "host/ErrorHandler.h"
#include "host/HostCall.h"

namespace px {

Edit::Edit(const Control* parent)
    : Control(API->Edit.CreateEdit(ParentHandle(parent)), "CreateEdit") {}

String Edit::Text() const {
  String text;
  TRVX_HOST_CALL(Edit, GetEditText, Handle(), &StoreText, &text);
  return text;
}

void Edit::SetText(const String& text) {
  TRVX_HOST_CALL(Edit, SetEditText, Handle(), text.c_str());
}

void Edit::SelectAll(bool select) {
  TRVX_HOST_CALL(Edit, SetEditSelected, Handle(), select ? 1 : 0);
}

void Edit::RegisterCompleted() {
  TRVX_HOST_CALL(Edit, SetEditCompletedEventRoutine, Handle(), this, &Edit::CompletedRoutine);
}

void Edit::CompletedRoutine(api_handle, void* context) {
  HandleErrors([&] {
    Edit& edit = *static_cast<Edit*>(context);
    edit.completed_(edit);
  });
}

}  // namespace px
