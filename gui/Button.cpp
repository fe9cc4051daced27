/*
 * Forwards button text, icon and checked state to the host, and routes clicks. RegisterClick hands
 * the host this object's address and the static ClickRoutine; the host later passes that address
 * back, and ClickRoutine casts it to a Button and calls the stored handler inside HandleErrors.
 * The three subclasses differ only in the host creator they call.
 */
#include "gui/Button.h"

#include "host/ErrorHandler.h"
#include "gui/Bitmap.h"
#include "host/HostCall.h"

namespace px {

void Button::SetText(const String& text) {
  TRVX_HOST_CALL(Button, SetButtonText, Handle(), text.c_str());
}

void Button::SetIcon(const Bitmap& icon) {
  TRVX_HOST_CALL(Button, SetButtonIcon, Handle(), icon.Handle());
}

bool Button::IsChecked() const {
  // Starts at 0, so the button reads as unchecked unless the host writes a value.
  api_bool checked = 0;
  TRVX_HOST_CALL(Button, GetButtonChecked, Handle(), &checked);
  return checked != 0;
}

void Button::SetChecked(bool checked) {
  TRVX_HOST_CALL(Button, SetButtonChecked, Handle(), checked ? 1 : 0);
}

void Button::RegisterClick() {
  // `this` comes back as the context of every click, so the button must stay at this address while
  // registered.
  TRVX_HOST_CALL(Button, SetButtonClickEventRoutine, Handle(), this, &Button::ClickRoutine);
}

void Button::ClickRoutine(api_handle, void* context, api_bool checked) {
  HandleErrors([&] {
    Button& button = *static_cast<Button*>(context);
    // Any nonzero host boolean counts as checked.
    button.click_(button, checked != 0);
  });
}

PushButton::PushButton(const Control* parent)
    : Button(API->Button.CreatePushButton(ParentHandle(parent)), "CreatePushButton") {}

ToolButton::ToolButton(const Control* parent)
    : Button(API->Button.CreateToolButton(ParentHandle(parent)), "CreateToolButton") {}

CheckBox::CheckBox(const Control* parent)
    : Button(API->Button.CreateCheckBox(ParentHandle(parent)), "CreateCheckBox") {}

}  // namespace px
