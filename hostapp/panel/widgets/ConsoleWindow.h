// The Process Console window: the module's console text (ConsolePane) and,
// while a run lasts, a progress row under it: a bar of the targets done of
// all, the item being worked on, and a Cancel button. Its text is in
// DejaVu Sans Mono at the host's font size times the display pixel ratio.
// Not thread-safe: user-interface thread (ConsolePane::Append excepted).
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_CONSOLEWINDOW_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_CONSOLEWINDOW_H

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace hostapp::panel {

class ConsolePane;

class ConsoleWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ConsoleWindow(double pixelRatio = 1.0);

  ConsolePane& Text() { return *text_; }
  // The visible text, without colours.
  QString PlainText() const;

  // Shows the progress row with `done` of `total` and the item's name, and
  // enables Cancel. Emits progressChanged when the figures change.
  void ShowProgress(int done, int total, const QString& item);
  // Cancel was pressed: the row says so, and keeps Cancel disabled, until
  // EndProgress.
  void ShowCancelling();
  // Hides the row; Done() and Total() keep the last figures.
  void EndProgress();
  bool ProgressShown() const;
  int Done() const { return done_; }
  int Total() const { return total_; }

  QPushButton& CancelButton() { return *cancel_; }

 signals:
  void progressChanged(int done, int total);
  void cancelRequested();

 private:
  ConsolePane* text_;
  QWidget* row_;
  QProgressBar* bar_;
  QLabel* item_;
  QPushButton* cancel_;
  int done_ = 0;
  int total_ = 0;
  bool cancelling_ = false;
};

}  // namespace hostapp::panel

#endif
