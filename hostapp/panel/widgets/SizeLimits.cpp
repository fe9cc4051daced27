/*
 * Holds a control's size limits as the module set them: setters clamp negatives to 0 and skip
 * kUnchanged, and ApplyLimits caps each limit at Qt's largest size.
 */
#include "hostapp/panel/widgets/SizeLimits.h"

#include <QWidget>

#include <algorithm>

namespace hostapp::panel {

namespace {

void Assign(int& field, int value) {
  // For example, -5 stores 0, while kUnchanged (-1) leaves the field as it was.
  if (value != kUnchanged) field = std::max(value, 0);
}

// kNoLimit and any other value above QWIDGETSIZE_MAX become QWIDGETSIZE_MAX.
int ToQt(int value) { return std::min(value, int(QWIDGETSIZE_MAX)); }

}  // namespace

void SizeLimits::SetMinimum(int width, int height) {
  Assign(minWidth, width);
  Assign(minHeight, height);
}

void SizeLimits::SetMaximum(int width, int height) {
  Assign(maxWidth, width);
  Assign(maxHeight, height);
}

// A kUnchanged dimension keeps both its minimum and its maximum.
void SizeLimits::SetFixed(int width, int height) {
  SetMinimum(width, height);
  SetMaximum(width, height);
}

void ApplyLimits(QWidget& widget, const SizeLimits& limits) {
  widget.setMinimumSize(ToQt(limits.minWidth), ToQt(limits.minHeight));
  widget.setMaximumSize(ToQt(limits.maxWidth), ToQt(limits.maxHeight));
}

}  // namespace hostapp::panel
