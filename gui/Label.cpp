/*
 * Thin wrappers that pass a label's text and display settings to the host, one host call each, on
 * the handle the Frame base holds.
 */
#include "gui/Label.h"

#include "host/HostCall.h"

namespace px {

Label::Label(const Control* parent)
    : Frame(API->Label.CreateLabel(ParentHandle(parent)), "CreateLabel") {}

void Label::SetText(const String& text) {
  TRVX_HOST_CALL(Label, SetLabelText, Handle(), text.c_str());
}

void Label::SetTextAlignment(int alignment) {
  TRVX_HOST_CALL(Label, SetLabelAlignment, Handle(), alignment);
}

void Label::SetMargin(int margin) { TRVX_HOST_CALL(Label, SetLabelMargin, Handle(), margin); }

void Label::EnableWordWrapping(bool enable) {
  // Booleans go to the host as 1 or 0, here and in EnableRichText.
  TRVX_HOST_CALL(Label, SetLabelWordWrappingEnabled, Handle(), enable ? 1 : 0);
}

void Label::EnableRichText(bool enable) {
  TRVX_HOST_CALL(Label, SetLabelRichTextEnabled, Handle(), enable ? 1 : 0);
}

}  // namespace px
