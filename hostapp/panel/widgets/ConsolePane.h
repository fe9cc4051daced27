// The console pane: shows the module's console text as the terminal
// renderer makes it (markup resolved), with its ESC colour sequences turned
// into text colours. Append may be called from any thread; text from other
// threads is shown when the user-interface thread gets to it.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_CONSOLEPANE_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_CONSOLEPANE_H

#include <QColor>
#include <QPlainTextEdit>

#include <string_view>

namespace hostapp::panel {

class ConsolePane : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ConsolePane(QWidget* parent = nullptr);

  // UTF-8 text with "ESC [ n m" sequences: 31 red, 32 green, 33 yellow,
  // 34 blue, 35 magenta, 36 cyan, 0 and 39 the default colour; other
  // sequences are dropped.
  void Append(std::string_view utf8);

  // The colour text is drawn in now (tests).
  QColor CurrentColor() const { return color_; }

 private:
  void AppendOnThisThread(const QString& text);

  QColor color_;
  QString pendingEscape_;  // a sequence split between two appends
};

}  // namespace hostapp::panel

#endif
