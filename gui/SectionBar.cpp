/*
 * Builds a collapsible header: a click on the tool button runs Toggle, which flips the section's
 * visibility, updates the arrow mark and re-fits the window, between two calls of the optional
 * handler.
 */
#include "gui/SectionBar.h"

namespace px {

namespace {
const char16_t kShownMark[] = u"\u25BE";
const char16_t kHiddenMark[] = u"\u25B8";
}  // namespace

SectionBar::SectionBar(const Control* parent) : Control(parent), title_(this), toggle_(this) {
  // Starts with the shown mark until SetSection reports the section's real visibility.
  ShowMark(true);
  sizer_.Add(title_, 100);
  sizer_.Add(toggle_);
  SetSizer(sizer_);
  toggle_.OnClick(&SectionBar::e_Click, *this);
}

void SectionBar::SetTitle(const String& title) { title_.SetText(title); }

void SectionBar::SetSection(Control& section) {
  section_ = &section;
  ShowMark(section.IsVisible());
}

void SectionBar::Toggle() {
  if (section_ == nullptr) return;
  Control& section = *section_;
  if (toggled_) toggled_(*this, section, true);
  const bool show = !section.IsVisible();
  section.SetVisible(show);
  ShowMark(show);
  // Height limits are cleared before the layout update so that AdjustToContents may shrink or grow
  // the window to the section's new height.
  Control window(Window());
  window.SetMinHeight(0);
  window.SetMaxHeight(kNoMaximumSize);
  window.EnsureLayoutUpdated();
  window.AdjustToContents();
  if (toggled_) toggled_(*this, section, false);
}

void SectionBar::e_Click(Button&, bool) { Toggle(); }

void SectionBar::ShowMark(bool sectionShown) {
  toggle_.SetText(sectionShown ? kShownMark : kHiddenMark);
}

}  // namespace px
