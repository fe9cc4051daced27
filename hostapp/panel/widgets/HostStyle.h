// The host's look at any display pixel ratio: Qt's Fusion style with the
// sizes it draws in fixed pixels (check box and radio indicators, scroll
// bars, header sort marks, item and button margins) multiplied by the ratio,
// as the text already is. Qt's own scaling is off in this host (sizes are
// device pixels), so without this they would stay small at a ratio of 2.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_HOSTSTYLE_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_HOSTSTYLE_H

#include <QProxyStyle>

namespace hostapp::panel {

class HostStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // REQUIRES: pixelRatio > 0.
  explicit HostStyle(double pixelRatio);

  double PixelRatio() const { return ratio_; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

 private:
  double ratio_;
};

}  // namespace hostapp::panel

#endif
