// A one-line text edit. Completing an edit (Enter, or leaving the edit; the
// host decides) calls the edit-completed handler. Errors and ownership as for
// Control.
#ifndef TRVX_GUI_EDIT_H
#define TRVX_GUI_EDIT_H

#include <functional>

#include "gui/Control.h"

namespace px {

class Edit : public Control {
 public:
  // An empty edit ("Edit/CreateEdit"), child of `parent` or of none.
  explicit Edit(const Control* parent = nullptr);

  String Text() const;
  // Calls no handler.
  void SetText(const String& text);
  // Selects the whole text (true) or nothing (false).
  void SelectAll(bool select = true);

  template <class R>
  void OnEditCompleted(void (R::*handler)(Edit& sender), R& receiver) {
    R* r = &receiver;
    completed_ = [r, handler](Edit& s) { (r->*handler)(s); };
    RegisterCompleted();
  }

 private:
  static void CompletedRoutine(api_handle, void* context);
  void RegisterCompleted();
  std::function<void(Edit&)> completed_;
};

}  // namespace px

#endif
