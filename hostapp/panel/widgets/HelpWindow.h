// The host's help window: an HTML page of documentation in Qt's text
// browser, links within the page followed, links out of it opened by the
// desktop.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_HELPWINDOW_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_HELPWINDOW_H

#include <QTextBrowser>

namespace hostapp::panel {

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpWindow(double pixelRatio = 1.0);

  // Shows the page at `path` (a local HTML file). False, with the reason,
  // when it cannot be read.
  bool ShowPage(const QString& path, QString* why);
  QString PagePath() const { return page_; }

 private:
  QString page_;
};

}  // namespace hostapp::panel

#endif
