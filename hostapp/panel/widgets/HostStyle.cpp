/*
 * Wraps Fusion in a proxy style that multiplies a fixed list of pixel metrics by the ratio given
 * at construction. Every other metric passes through unchanged.
 */
#include "hostapp/panel/widgets/HostStyle.h"

#include <QStyleFactory>

#include <cmath>

namespace hostapp::panel {

HostStyle::HostStyle(double pixelRatio)
    : QProxyStyle(QStyleFactory::create("Fusion")), ratio_(pixelRatio) {}

int HostStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
  // base is Fusion's unscaled value for this metric and option.
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_HeaderMarkSize:
    case PM_HeaderMargin:
    case PM_ButtonMargin:
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
    case PM_SmallIconSize:
    case PM_ButtonIconSize:
    case PM_MenuButtonIndicator:
    case PM_ProgressBarChunkWidth:
      // The result is rounded half away from zero, for example a base of 13 at ratio 1.5 gives
      // lround(19.5) = 20.
      return int(std::lround(base * ratio_));
    default:
      return base;
  }
}

}  // namespace hostapp::panel
