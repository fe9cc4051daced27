// Size constraints of a host control as the module set them, in device
// pixels. The host reports these, not what Qt's layouts make of them (a
// layout may raise a window's minimum to fit its contents).
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_SIZELIMITS_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_SIZELIMITS_H

class QWidget;

namespace hostapp::panel {

// The module's "no maximum"; Qt's own is smaller (QWIDGETSIZE_MAX).
inline constexpr int kNoLimit = 2147483647;
// In the module's calls, a dimension that stays as it is.
inline constexpr int kUnchanged = -1;

struct SizeLimits {
  int minWidth = 0, minHeight = 0;
  int maxWidth = kNoLimit, maxHeight = kNoLimit;

  // Each takes kUnchanged for a dimension to keep. Negative values other
  // than kUnchanged count as 0.
  void SetMinimum(int width, int height);
  void SetMaximum(int width, int height);
  void SetFixed(int width, int height);

  bool operator==(const SizeLimits&) const = default;
};

// Gives `widget` these limits, kNoLimit and anything above Qt's largest size
// becoming QWIDGETSIZE_MAX.
void ApplyLimits(QWidget& widget, const SizeLimits& limits);

}  // namespace hostapp::panel

#endif
