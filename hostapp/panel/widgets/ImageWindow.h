// An image window: one image of a file, shown with the automatic screen
// stretch (ScreenStretch). Zoom to fit scales the image to the window's
// area, up or down, keeping its aspect ratio.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_IMAGEWINDOW_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_IMAGEWINDOW_H

#include <QImage>
#include <QWidget>

namespace hostapp::panel {

class ImageWindow : public QWidget {
  Q_OBJECT
 public:
  // `identifier` is the window title; `screenImage` the stretched image.
  ImageWindow(const QString& identifier, const QString& filePath, QImage screenImage,
              bool rgb);

  const QString& Identifier() const { return identifier_; }
  const QString& FilePath() const { return filePath_; }
  bool IsRGB() const { return rgb_; }
  QSize ImageSize() const { return image_.size(); }
  const QImage& ScreenImage() const { return image_; }

  void ZoomToFit();
  double Zoom() const { return zoom_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString identifier_;
  QString filePath_;
  QImage image_;
  bool rgb_;
  double zoom_ = 1;
  bool fitting_ = false;
};

}  // namespace hostapp::panel

#endif
