// The span of values one colour bar covers: from the lowest to the highest
// finite value it was given. Values beyond it take the colours of the ends;
// NaN and the infinities keep their own colours (ColourMap.h) and never
// widen it.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_COLOURSCALE_H
#define TRVX_HOSTAPP_PANEL_VIEW_COLOURSCALE_H

#include <QRgb>

namespace hostapp::panel {

class ColourScale {
 public:
  // Empty: no finite value yet.
  ColourScale() = default;

  // Widens the span to `value`; a NaN or an infinity is ignored.
  void Include(double value);
  void Include(const ColourScale& other);

  bool Empty() const { return low_ > high_; }
  // REQUIRES: !Empty().
  double Low() const { return low_; }
  double High() const { return high_; }

  // Where a finite value lies: 0 at Low(), 1 at High(), clamped beyond; 0.5
  // for every value when the span is a single value (a constant plane) or
  // empty.
  double Position(double value) const;
  // The colour of a sample.
  QRgb ColourOf(float value) const;

 private:
  double low_ = 1;
  double high_ = 0;
};

}  // namespace hostapp::panel

#endif
