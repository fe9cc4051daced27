// A section bar: a bar with a title and a toggle button above a section (any
// control, usually a container of other controls). Clicking the toggle shows
// the section when it is hidden and hides it when it is shown, and re-fits
// the window to its contents. The toggle handler is called with start = true
// just before the section is shown or hidden and with start = false just
// after the window has been re-fitted.
//
// The bar is built here from host controls. Its constructor creates exactly
// these host objects, in this order, and no other:
//   1. "Control/CreateControl" with the given parent: the bar itself, the
//      object Handle() names;
//   2. "Label/CreateLabel" with the bar as parent: the title;
//   3. "Button/CreateToolButton" with the bar as parent: the toggle;
//   4. "Sizer/CreateSizer" (horizontal): the bar's layout, the title with
//      stretch 100 followed by the toggle, set as the bar's sizer.
// A host that names controls by the order of their creation therefore sees a
// section bar as four objects, of which the first is the bar. The toggle shows
// "\u25BE" while the section is shown and "\u25B8" while it is hidden.
//
// Re-fitting: the window holding the bar (Control::Window) loses its height
// constraints (minimum 0, no maximum; its width constraints stay), brings its
// layout up to date and adjusts its size to its contents. The toggle handler
// (start = false) may then constrain it again.
//
// Errors and ownership as for Control; the section stays the caller's and
// must outlive the bar's use of it.
#ifndef TRVX_GUI_SECTIONBAR_H
#define TRVX_GUI_SECTIONBAR_H

#include <functional>

#include "gui/Button.h"
#include "gui/Control.h"
#include "gui/Label.h"
#include "gui/Sizer.h"

namespace px {

class SectionBar : public Control {
 public:
  explicit SectionBar(const Control* parent = nullptr);

  void SetTitle(const String& title);
  // The control shown and hidden by the toggle; the toggle's mark follows its
  // visibility.
  void SetSection(Control& section);
  Control* Section() const { return section_; }

  template <class R>
  void OnToggleSection(void (R::*handler)(SectionBar& sender, Control& section, bool start),
                       R& receiver) {
    R* r = &receiver;
    toggled_ = [r, handler](SectionBar& s, Control& c, bool start) { (r->*handler)(s, c, start); };
  }

  // What a click on the toggle does; no section: nothing.
  void Toggle();

 private:
  void e_Click(Button& sender, bool checked);
  void ShowMark(bool sectionShown);

  // Declaration order is creation order (see above).
  Label title_;
  ToolButton toggle_;
  HorizontalSizer sizer_;
  Control* section_ = nullptr;
  std::function<void(SectionBar&, Control&, bool)> toggled_;
};

}  // namespace px

#endif
