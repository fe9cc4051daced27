// The tool window of a process interface: the interface's client area on
// top and, under it, a bar of the host's standard buttons. The client area
// is the control the module lays out; the window follows its size limits
// (minimum and maximum) plus the bar.
//
// Positions are the client area's top-left corner on the screen and are not
// clamped to any screen.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_TOOLWINDOW_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_TOOLWINDOW_H

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace hostapp::panel {

class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  ToolWindow();

  QWidget& Client() { return *client_; }
  QWidget& Bar() { return *bar_; }

  // Appends a button to the bottom bar.
  QPushButton* AddBarButton(const QString& text, const QString& toolTip,
                            std::function<void()> onClick);

  QPoint ClientPosition() const;
  void MoveClientTo(QPoint topLeft);
  // Resizes the window so that the client area gets `size`, within limits.
  void ResizeClient(QSize size);
  // Brings every pending layout of the window up to date.
  void UpdateLayout();

 private:
  QWidget* client_;
  QWidget* bar_;
  QHBoxLayout* barLayout_;
};

// Lays out `widget` and every widget inside it now, hidden or not.
void ApplyLayouts(QWidget& widget);

}  // namespace hostapp::panel

#endif
