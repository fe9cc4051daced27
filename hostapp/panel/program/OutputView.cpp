#include "hostapp/panel/program/OutputView.h"

#include <QPointer>
#include <QScreen>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/view/ViewWindow.h"
#include "hostapp/panel/widgets/ImageWindow.h"
#include "hostapp/trvxnml/GlobalLaunch.h"
#include "hostapp/xnml/XnmlReader.h"

namespace hostapp::panel {

namespace {

// One view per output file; a newer one replaces it, as the file may have
// been written again.
std::map<std::string, QPointer<ViewWindow>>& Views() {
  static std::map<std::string, QPointer<ViewWindow>> views;
  return views;
}

void ShowBeside(ImageWindow& image) {
  const std::optional<std::u16string> output = LastOutputOf(image.FilePath().toStdU16String());
  if (!output) return;
  const std::string path = Utf16ToUtf8(*output);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::vector<ViewPage> pages;
  try {
    pages.push_back(MakeViewPage(path, ReadXnmlFile(path), true));
  } catch (const XnmlError& e) {
    HostConsole::Instance().WriteError(Utf8ToUtf16(path + ": damaged XNML file: " + e.what()));
    return;
  }
  QPointer<ViewWindow>& view = Views()[path];
  delete view.data();
  view = new ViewWindow(std::move(pages), false);
  view->setAttribute(Qt::WA_DeleteOnClose);
  // To the right of the image window, or to its left where the screen ends.
  const QRect beside = image.frameGeometry();
  QPoint at = beside.topRight() + QPoint(8, 0);
  if (QScreen* screen = image.screen()) {
    const QRect free = screen->availableGeometry();
    if (at.x() + view->width() > free.right() && beside.left() - 8 - view->width() >= free.left())
      at = QPoint(beside.left() - 8 - view->width(), beside.top());
  }
  view->move(at);
  view->show();
  view->raise();
}

}  // namespace

void OfferOutputViews() { Context().imageWindowShown = &ShowBeside; }

}  // namespace hostapp::panel
