// Buttons: push buttons, tool buttons (small, for an icon) and check boxes.
// A click calls the button's click handler with the button's checked state
// after the click (a check box has toggled by then; other buttons report
// false). Errors and ownership as for Control.
#ifndef TRVX_GUI_BUTTON_H
#define TRVX_GUI_BUTTON_H

#include <functional>

#include "gui/Control.h"

namespace px {

class Bitmap;

class Button : public Control {
 public:
  void SetText(const String& text);
  // The host keeps its own copy of the image.
  void SetIcon(const Bitmap& icon);
  bool IsChecked() const;
  // Calls no handler.
  void SetChecked(bool checked = true);

  template <class R>
  void OnClick(void (R::*handler)(Button& sender, bool checked), R& receiver) {
    R* r = &receiver;
    click_ = [r, handler](Button& s, bool c) { (r->*handler)(s, c); };
    RegisterClick();
  }

 protected:
  Button(api_handle handle, const char* creator) : Control(handle, creator) {}

 private:
  static void ClickRoutine(api_handle, void* context, api_bool checked);
  void RegisterClick();
  std::function<void(Button&, bool)> click_;
};

// "Button/CreatePushButton".
class PushButton : public Button {
 public:
  explicit PushButton(const Control* parent = nullptr);
};

// "Button/CreateToolButton".
class ToolButton : public Button {
 public:
  explicit ToolButton(const Control* parent = nullptr);
};

// "Button/CreateCheckBox": starts unchecked.
class CheckBox : public Button {
 public:
  explicit CheckBox(const Control* parent = nullptr);
};

}  // namespace px

#endif
