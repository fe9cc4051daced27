// The picture of one XNML file, as the view window shows it and
// `trvxnml view --png` writes it: the file's name, target and reference
// paths and geometry, then per channel the zero-offset surface in false
// colour with its colour bar, its statistics, the scale values and the
// relative scale factor.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_FILEPICTURE_H
#define TRVX_HOSTAPP_PANEL_VIEW_FILEPICTURE_H

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

#include "hostapp/panel/view/ColourScale.h"
#include "hostapp/panel/view/PictureParts.h"
#include "hostapp/panel/view/ViewedFile.h"

class QPainter;

namespace hostapp::panel {

// The longest side a surface is shown with, in pixels; matrices are reduced
// to it and smaller ones enlarged to it.
inline constexpr uint32_t kSurfaceSide = 320;

class FilePicture {
 public:
  // `scales`: one per channel, or a single one for every channel; empty:
  // each channel's own span. REQUIRES: `file` outlives the picture.
  FilePicture(const ViewedFile& file, std::vector<ColourScale> scales = {});

  QSize Size() const { return size_; }
  void Paint(QPainter& painter) const;
  QImage Render() const;

  // Every text of the picture with its box, in drawing order.
  const std::vector<Label>& Labels() const { return labels_; }
  QRect SurfaceBox(size_t channel) const { return channels_.at(channel).surface; }
  QRect BarBox(size_t channel) const { return channels_.at(channel).bar; }
  const ColourScale& Scale(size_t channel) const { return channels_.at(channel).scale; }

  // The matrix sample under `point`, when it lies on a surface.
  struct Sample {
    size_t channel = 0;
    uint32_t x = 0, y = 0;
  };
  std::optional<Sample> SampleUnder(QPoint point) const;

 private:
  struct ChannelPlace {
    QRect surface, bar;
    ColourScale scale;
    const ReducedSurface* blocks = nullptr;  // the file's
    QImage image;  // one pixel per block
  };
  uint32_t width_ = 0, height_ = 0;  // of the matrices
  QSize size_;
  std::vector<ChannelPlace> channels_;
  std::vector<Label> labels_;
  std::vector<Swatch> swatches_;
};

}  // namespace hostapp::panel

#endif
