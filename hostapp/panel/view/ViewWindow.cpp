/*
 * Builds the view window's pages and widgets. Each page gets a PictureView inside a scroll area
 * and a tab. Switching tabs releases every other page's full matrices and lets the new page hold
 * its own, read again from disk when missing. Pointer moves become text in the view, which the
 * window shows through the onPointer callback.
 */
#include "hostapp/panel/view/ViewWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace hostapp::panel {

ViewPage MakeViewPage(const std::string& path, XnmlDocument doc, bool keepMatrices) {
  ViewPage page{ViewFile(path, doc, kSurfaceSide), std::nullopt};
  // The matrices are moved out only after ViewFile has been given `doc`.
  if (keepMatrices) page.offsets = std::move(doc.zeroOffset);
  return page;
}

PictureView::PictureView(ViewPage& page, std::vector<ColourScale> scales)
    : page_(page), picture_(page.file, std::move(scales)) {
  // The widget is exactly the picture's size; the scroll area around it does the scrolling.
  setFixedSize(picture_.Size());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::Hold() {
  if (page_.offsets) return;
  try {
    XnmlMatrices m = ReadXnmlFile(page_.file.path).zeroOffset;
    // The file is read anew, so its size and channel count must still match the picture; otherwise
    // a position taken from the picture could index past the new matrices.
    if (m.width != page_.file.width || m.height != page_.file.height ||
        m.channels.size() != page_.file.channels.size()) {
      unavailable_ = "the file has changed since it was shown";
      // `offsets` stays empty, so TextAt reports this reason in place of a value.
      return;
    }
    page_.offsets = std::move(m);
    unavailable_.clear();
  } catch (const XnmlError& e) {
    unavailable_ = QString("the file cannot be read again: ") + e.what();
  }
}

QString PictureView::TextAt(QPoint point) const {
  const std::optional<FilePicture::Sample> s = picture_.SampleUnder(point);
  if (!s) return {};
  const QString where = QString("channel %1, x %2, y %3: ")
                            .arg(QString::fromStdString(page_.file.ChannelName(s->channel)))
                            .arg(s->x).arg(s->y);
  // The position is still given: "channel R, x 12, y 40: no value (the file has changed since it
  // was shown)".
  if (!page_.offsets) return where + "no value (" + unavailable_ + ")";
  const XnmlMatrices& m = *page_.offsets;
  // Row-major index: x 12, y 40 in a 512-wide matrix is sample 40 × 512 + 12 = 20492.
  return where + FormatValue(m.channels[s->channel][size_t(s->y) * m.width + s->x]);
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  picture_.Paint(painter);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (onPointer) onPointer(TextAt(event->position().toPoint()));
}

void PictureView::leaveEvent(QEvent*) {
  // An empty text tells the window to blank its status line.
  if (onPointer) onPointer({});
}

ViewWindow::ViewWindow(std::vector<ViewPage> pages, bool commonScale)
    : tabs_(new QTabWidget), status_(new QLabel(" ")) {
  std::vector<ColourScale> scales;
  // The common scale spans every finite range of every channel of every page; passed as a single
  // scale, it applies to all channels of each picture.
  if (commonScale) {
    ColourScale common;
    for (const ViewPage& p : pages)
      for (const ViewedChannel& c : p.file.channels) common.Include(c.offset.range);
    scales.push_back(common);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addWidget(status_);
  QSize largest(0, 0);
  for (ViewPage& p : pages) {
    // Each page lives behind its own pointer because its PictureView keeps a reference to it,
    // which must not move when `pages_` grows.
    pages_.push_back(std::make_unique<ViewPage>(std::move(p)));
    auto* view = new PictureView(*pages_.back(), scales);
    const QString name = QString::fromStdString(BaseName(pages_.back()->file.path));
    view->onPointer = [this, name](const QString& text) {
      status_->setText(text.isEmpty() ? " " : name + ", " + text);
    };
    auto* scroll = new QScrollArea;
    scroll->setWidget(view);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tabs_->addTab(scroll, name);
    views_.push_back(view);
    largest = largest.expandedTo(view->size());
  }
  // The first tab became current while being added, before the connection below existed, so it is
  // shown here by hand.
  ShowTab(tabs_->currentIndex());
  QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { ShowTab(tab); });
  setWindowTitle(pages_.size() == 1
                     ? "TRVXnml view: " + QString::fromStdString(BaseName(pages_.front()->file.path))
                     : QString("TRVXnml view: %1 files").arg(pages_.size()));
  // Large enough for the largest picture, within most of the screen.
  QSize wanted = largest + QSize(40, 90);
  // When there is no primary screen, the wanted size is kept unbounded.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(wanted);
}

void ViewWindow::ShowTab(int tab) {
  for (size_t i = 0; i < views_.size(); ++i)
    if (int(i) != tab) views_[i]->Release();
  // With no tabs `currentIndex` is -1, which this check skips.
  if (tab >= 0 && size_t(tab) < views_.size()) views_[size_t(tab)]->Hold();
  status_->setText(" ");
}

// `at` throws std::out_of_range for a tab that does not exist; -1 converts to a huge index and
// throws too.
PictureView& ViewWindow::View(int tab) { return *views_.at(size_t(tab)); }

}  // namespace hostapp::panel
