// The window of `trvxnml view`: a tab per XNML file with its picture
// (FilePicture) and, under the tabs, the file, channel, position and value
// of the zero-offset sample under the mouse pointer. Only the current tab
// holds its file's full matrices, so that many large files fit in memory.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_VIEWWINDOW_H
#define TRVX_HOSTAPP_PANEL_VIEW_VIEWWINDOW_H

#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostapp/panel/view/FilePicture.h"
#include "hostapp/panel/view/ViewedFile.h"
#include "hostapp/xnml/XnmlReader.h"

namespace hostapp::panel {

// One file as the window shows it: what the picture needs, and while its
// tab is current the full zero-offset matrices, for the values under the
// pointer.
struct ViewPage {
  ViewedFile file;
  std::optional<XnmlMatrices> offsets;
};
// `keepMatrices`: the page starts with the document's matrices; otherwise
// they are read again when its tab becomes current.
ViewPage MakeViewPage(const std::string& path, XnmlDocument doc, bool keepMatrices);

// One file's picture; reports the sample under the pointer.
class PictureView : public QWidget {
 public:
  PictureView(ViewPage& page, std::vector<ColourScale> scales);
  const FilePicture& Picture() const { return picture_; }
  // "channel R, x 12, y 40: 0.00123457", or empty off the surfaces.
  QString TextAt(QPoint point) const;
  std::function<void(const QString&)> onPointer;

  // Reads the full matrices again unless held; a file that cannot be read,
  // or no longer matches its picture, leaves the values unavailable.
  void Hold();
  void Release() { page_.offsets.reset(); }
  bool Holds() const { return page_.offsets.has_value(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ViewPage& page_;
  FilePicture picture_;
  QString unavailable_;  // why there are no values
};

class ViewWindow : public QWidget {
 public:
  // `commonScale`: one colour scale for every channel of every file;
  // otherwise each channel its own.
  ViewWindow(std::vector<ViewPage> pages, bool commonScale);

  QTabWidget& Tabs() { return *tabs_; }
  PictureView& View(int tab);
  QString PointerText() const { return status_->text(); }

 private:
  void ShowTab(int tab);

  std::vector<std::unique_ptr<ViewPage>> pages_;
  QTabWidget* tabs_;
  QLabel* status_;
  std::vector<PictureView*> views_;
};

}  // namespace hostapp::panel

#endif
