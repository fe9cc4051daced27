// The tool window of a process interface: the interface's client area on
// top and, under it, a bar of the host's standard buttons. The client area
// is the control the module lays out; the window follows its size limits
// (minimum and maximum) plus the bar.
//
// Positions are the client area's top-left corner on the screen and are not
// clamped to any screen (ScreenPlacement.h does that). While its size is
// fixed (minimum and maximum equal), the window is never maximised: a
// maximised fixed window would show an empty grey area.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_TOOLWINDOW_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_TOOLWINDOW_H

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QPushButton;

namespace hostapp::panel {

class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  // The bar's margins follow the display pixel ratio.
  explicit ToolWindow(double pixelRatio = 1.0);

  // The client area's minimum and maximum sizes are equal.
  bool SizeFixed() const { return client_->minimumSize() == client_->maximumSize(); }

  QWidget& Client() { return *client_; }
  QWidget& Bar() { return *bar_; }

  // Appends a button to the bottom bar.
  QPushButton* AddBarButton(const QString& text, const QString& toolTip,
                            std::function<void()> onClick);
  // The bar's buttons from left to right.
  const std::vector<QPushButton*>& BarButtons() const { return barButtons_; }

  QPoint ClientPosition() const;
  void MoveClientTo(QPoint topLeft);
  // Resizes the window so that the client area gets `size`, within limits.
  void ResizeClient(QSize size);
  // Brings every pending layout of the window up to date.
  void UpdateLayout();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* client_;
  QWidget* bar_;
  QHBoxLayout* barLayout_;
  std::vector<QPushButton*> barButtons_;
};

// Lays out `widget` and every widget inside it now, hidden or not.
void ApplyLayouts(QWidget& widget);

}  // namespace hostapp::panel

#endif
