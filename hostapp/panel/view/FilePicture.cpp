/*
 * Lays out one file's picture once, in the constructor: a title and header lines, then a
 * zero-offset surface per channel placed left to right with its colour bar and statistics, then
 * the special-values legend. The constructor fills labels_, channels_, swatches_ and size_. Paint
 * and Render only draw what was stored, and SampleUnder maps a point in a surface box back to a
 * matrix cell.
 */
#include "hostapp/panel/view/FilePicture.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace hostapp::panel {

namespace {

constexpr int kMargin = 16;
constexpr int kPanelGap = 28;
constexpr int kBarGap = 8;
constexpr int kBarWidth = 14;

}  // namespace

FilePicture::FilePicture(const ViewedFile& file, std::vector<ColourScale> scales)
    : width_(file.width), height_(file.height) {
  const QFont title = PictureFont(16, true), text = PictureFont(12), bold = PictureFont(12, true);
  const int line = QFontMetrics(text).height() + 4;
  int right = 0;
  int y = kMargin;
  // Every label goes through add so that right tracks the widest text for the final size.
  auto add = [&](Label label) {
    right = std::max(right, label.box.right());
    labels_.push_back(std::move(label));
  };
  add(TextLabel(Utf8(BaseName(file.path)) + (file.valid ? "" : "  (marked invalid)"), title,
                QPoint(kMargin, y)));
  y = labels_.back().box.bottom() + 8;
  const QString geometry =
      QString("Reference geometry: %1 x %2 px, normalisation scale %3 px")
          .arg(file.referenceWidth).arg(file.referenceHeight).arg(file.normalizationScale);
  const QString matrices =
      file.valid ? QString("Matrices: %1 x %2, %3 channel%4; created %5")
                       .arg(file.width).arg(file.height).arg(file.channels.size())
                       .arg(file.channels.size() == 1 ? "" : "s").arg(Utf8(file.created))
                 : QString("No matrices: the file is marked invalid; created %1")
                       .arg(Utf8(file.created));
  for (const QString& s : {"Target: " + Utf8(file.targetImage),
                           "Reference: " + Utf8(file.referenceImage), geometry, matrices}) {
    add(TextLabel(s, text, QPoint(kMargin, y)));
    y += line;
  }
  y += 10;

  int x = kMargin;
  int bottom = y;
  bool nan = false, plus = false, minus = false;
  const QSize shown = ShownSize(file.width, file.height, kSurfaceSide);
  for (size_t c = 0; c < file.channels.size(); ++c) {
    const ViewedChannel& channel = file.channels[c];
    ChannelPlace place;
    // With no scales, each channel uses its own offset range; with one, all channels share it;
    // otherwise there is one per channel, and at() throws if there are fewer scales than channels.
    place.scale = scales.empty()       ? channel.offset.range
                  : scales.size() == 1 ? scales.front()
                                       : scales.at(c);
    // The place keeps a pointer into the file's channel, which Paint dereferences, so the file
    // must outlive this picture.
    place.blocks = &channel.surface;
    place.image = ColourImage(channel.surface, place.scale);
    int py = y;
    add(TextLabel("Channel " + Utf8(file.ChannelName(c)) + ", zero offset", bold, QPoint(x, py)));
    py = labels_.back().box.bottom() + 6;
    place.surface = QRect(QPoint(x, py), shown);
    place.bar = QRect(place.surface.right() + 1 + kBarGap, py, kBarWidth, shown.height());
    // panelRight starts at the bar's right edge plus what ColourBar returns, and widens below to
    // the longest statistics line.
    int panelRight = place.bar.right() + ColourBar(place.bar, place.scale, text, labels_);
    py = place.surface.bottom() + 8;
    const SurfaceStats& o = channel.offset;
    QStringList lines = {"zero offset median " + FormatValue(o.median),
                         o.range.Empty() ? QString("no finite value")
                                         : "min " + FormatValue(o.range.Low()) + "   max " +
                                               FormatValue(o.range.High())};
    if (o.HasNonFinite())
      lines << QString("NaN %1   +∞ %2   −∞ %3").arg(o.nan).arg(o.plusInfinity).arg(o.minusInfinity);
    const SurfaceStats& s = channel.scale;
    // The scale line shows a single value only when every scale sample is finite and equal;
    // otherwise it shows the finite range.
    if (s.range.Empty())
      lines << "scale: no finite value";
    else if (s.range.Low() == s.range.High() && !s.HasNonFinite())
      lines << "scale " + FormatValue(s.range.Low());
    else
      lines << "scale " + FormatValue(s.range.Low()) + " to " + FormatValue(s.range.High());
    lines << "relative scale factor " +
                 (channel.factor ? FormatValue(*channel.factor) : QString("none"));
    for (const QString& l : lines) {
      add(TextLabel(l, text, QPoint(x, py)));
      panelRight = std::max(panelRight, labels_.back().box.right());
      py += line;
    }
    nan |= o.nan > 0;
    plus |= o.plusInfinity > 0;
    minus |= o.minusInfinity > 0;
    bottom = std::max(bottom, py);
    right = std::max(right, panelRight);
    // The next channel's panel starts a fixed gap to the right of this one's widest part.
    x = panelRight + kPanelGap;
    channels_.push_back(std::move(place));
  }
  // The legend sits below the tallest channel panel and gets flags for which special values occur
  // in any channel's offset surface.
  bottom += SpecialValuesLegend(QPoint(kMargin, bottom + 4), text, nan, plus, minus, swatches_,
                                labels_);
  // Labels added by ColourBar and the legend do not pass through add, so right is recomputed over
  // all labels.
  for (const Label& l : labels_) right = std::max(right, l.box.right());
  size_ = QSize(right + kMargin, bottom + kMargin);
}

void FilePicture::Paint(QPainter& painter) const {
  painter.fillRect(QRect(QPoint(0, 0), size_), QColor::fromRgb(kBackground));
  for (const ChannelPlace& c : channels_) {
    PaintSurface(painter, c.surface, *c.blocks, c.image, width_, height_);
    PaintColourBar(painter, c.bar, c.scale);
  }
  for (const Swatch& s : swatches_) {
    painter.fillRect(s.box, QColor::fromRgb(s.colour));
    painter.setPen(QColor::fromRgb(kFrameColour));
    painter.drawRect(s.box.adjusted(-1, -1, 0, 0));
  }
  for (const Label& l : labels_) PaintLabel(painter, l);
}

QImage FilePicture::Render() const {
  QImage image(size_, QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter);
  painter.end();
  return image;
}

std::optional<FilePicture::Sample> FilePicture::SampleUnder(QPoint point) const {
  // Empty matrices have no cell to return; this also keeps width_ - 1 and height_ - 1 below from
  // wrapping.
  if (width_ == 0 || height_ == 0) return std::nullopt;
  for (size_t c = 0; c < channels_.size(); ++c) {
    const QRect& box = channels_[c].surface;
    if (!box.contains(point)) continue;
    // Scales the offset within the box to matrix coordinates in 64 bits; e.g. a 256-pixel box over
    // 64 cells maps x offset 200 to 200 * 64 / 256 = 50.
    const auto x = uint32_t(int64_t(point.x() - box.left()) * width_ / uint32_t(box.width()));
    const auto y = uint32_t(int64_t(point.y() - box.top()) * height_ / uint32_t(box.height()));
    return Sample{c, std::min(x, width_ - 1), std::min(y, height_ - 1)};
  }
  return std::nullopt;
}

}  // namespace hostapp::panel
