// A label: a framed control showing a text, plain or rich. Errors and
// ownership as for Control.
#ifndef TRVX_GUI_LABEL_H
#define TRVX_GUI_LABEL_H

#include "gui/Frame.h"

namespace px {

class Label : public Frame {
 public:
  // An empty label ("Label/CreateLabel"), child of `parent` or of none.
  explicit Label(const Control* parent = nullptr);

  void SetText(const String& text);
  // TextAlign values.
  void SetTextAlignment(int alignment);
  // Pixels between the frame and the text (not scaled).
  void SetMargin(int margin);
  void EnableWordWrapping(bool enable = true);
  void EnableRichText(bool enable = true);
};

}  // namespace px

#endif
