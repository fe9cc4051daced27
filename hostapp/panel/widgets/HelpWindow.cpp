/*
 * Shows a local HTML file in a text browser sized by the pixel ratio. ShowPage checks the file
 * first and reports why it cannot be shown, and a failed check leaves the current page and
 * PagePath unchanged. `why` is written on every failure, so it must not be null.
 */
#include "hostapp/panel/widgets/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cmath>

namespace hostapp::panel {

HelpWindow::HelpWindow(double pixelRatio) {
  setOpenExternalLinks(true);
  setOpenLinks(true);
  resize(int(std::lround(720 * pixelRatio)), int(std::lround(640 * pixelRatio)));
}

bool HelpWindow::ShowPage(const QString& path, QString* why) {
  QFile file(path);
  // A path that exists but is not a regular file, such as a folder, gets its own reason.
  if (!QFileInfo(path).isFile()) {
    *why = QFileInfo::exists(path) ? "not a regular file" : "No such file or directory";
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    *why = file.errorString();
    return false;
  }
  // The file is opened only to test that it can be read; the browser loads the page itself through
  // setSource.
  file.close();
  page_ = path;
  setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  // The title is the page's HTML title when it has one, else the file name.
  setWindowTitle(documentTitle().isEmpty() ? QFileInfo(path).fileName() : documentTitle());
  return true;
}

}  // namespace hostapp::panel
