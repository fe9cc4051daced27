/*
 * Keeps the lowest and highest finite value seen and maps a sample through them: NaN and the
 * infinities take fixed colours, and finite values take a clamped position in [0, 1] that is
 * passed to MapColour.
 */
#include "hostapp/panel/view/ColourScale.h"

#include <algorithm>
#include <cmath>

#include "hostapp/panel/view/ColourMap.h"

namespace hostapp::panel {

void ColourScale::Include(double value) {
  if (!std::isfinite(value)) return;
  if (Empty()) {
    low_ = high_ = value;
    return;
  }
  low_ = std::min(low_, value);
  high_ = std::max(high_, value);
}

void ColourScale::Include(const ColourScale& other) {
  if (other.Empty()) return;
  Include(other.low_);
  Include(other.high_);
}

double ColourScale::Position(double value) const {
  // Equal ends give 0.5 here, so the division below never divides by zero.
  if (Empty() || !(high_ > low_)) return 0.5;
  return std::clamp((value - low_) / (high_ - low_), 0.0, 1.0);
}

QRgb ColourScale::ColourOf(float value) const {
  if (std::isnan(value)) return kNanColour;
  if (std::isinf(value)) return value > 0 ? kPlusInfinityColour : kMinusInfinityColour;
  return MapColour(Position(value));
}

}  // namespace hostapp::panel
