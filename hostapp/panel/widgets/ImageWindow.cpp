/*
 * Paints an already stretched image centred on a dark background at zoom_. The constructor sizes
 * the window to the image, shrunk to fit 60% of the primary screen's available area and kept
 * between 64×64 and the image's own size. ZoomToFit sets the zoom and sets fitting_, after which
 * every resize refits the image.
 */
#include "hostapp/panel/widgets/ImageWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace hostapp::panel {

namespace {

// A new window takes the image's size, within this part of the screen.
constexpr double kScreenShare = 0.6;

}  // namespace

ImageWindow::ImageWindow(const QString& identifier, const QString& filePath, QImage screenImage,
                         bool rgb)
    : identifier_(identifier), filePath_(filePath), image_(std::move(screenImage)), rgb_(rgb) {
  setWindowTitle(identifier);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QSize area(800, 600);
  if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry().size();
  // For example, a 4000×3000 image on a 1920×1080 area fits a 1152×648 box and becomes 864×648.
  QSize size = image_.size().scaled(area * kScreenShare, Qt::KeepAspectRatio);
  // The window is never larger than the image, so small images open at 1:1, and never smaller than
  // 64×64.
  resize(size.boundedTo(image_.size()).expandedTo(QSize(64, 64)));
}

void ImageWindow::ZoomToFit() {
  if (image_.isNull()) return;
  // The smaller ratio keeps the whole image visible; an 800×600 window on a 4000×3000 image gives
  // min(0.2, 0.2) = 0.2.
  zoom_ = std::min(double(width()) / image_.width(), double(height()) / image_.height());
  fitting_ = true;
  update();
}

void ImageWindow::resizeEvent(QResizeEvent*) {
  if (fitting_) ZoomToFit();
}

void ImageWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
  if (image_.isNull()) return;
  const QSizeF shown = QSizeF(image_.size()) * zoom_;
  const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                      shown);
  // Smoothing is used only when shrinking, so magnified pixels stay sharp.
  p.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1);
  p.drawImage(target, image_);
}

}  // namespace hostapp::panel
