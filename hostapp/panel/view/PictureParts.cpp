/*
 * Lays out and paints the parts shared by both pictures. TextLabel, ColourBar and
 * SpecialValuesLegend only compute boxes and append Labels or Swatches to the caller's vectors.
 * The Paint functions draw them later with a QPainter, so layout and painting are separate steps.
 * ColourBar and PaintColourBar must get the same rectangle and scale, since each decides upright
 * or lying from its shape.
 */
#include "hostapp/panel/view/PictureParts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "hostapp/panel/view/ColourMap.h"
#include "hostapp/panel/view/Surface.h"

namespace hostapp::panel {

QFont PictureFont(int pixels, bool bold) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

Label TextLabel(const QString& text, const QFont& font, QPoint topLeft, int maxWidth) {
  const QFontMetrics metrics(font);
  // Two pixels beyond the text's advance; `maxWidth` caps long texts, which PaintLabel then elides
  // in the middle to the box width.
  const int width = std::min(metrics.horizontalAdvance(text) + 2, maxWidth);
  return Label{QRect(topLeft, QSize(width, metrics.height())), text, font};
}

void PaintLabel(QPainter& painter, const Label& label) {
  painter.setFont(label.font);
  painter.setPen(QColor::fromRgb(label.colour));
  // Wrapped labels are drawn as they are, since eliding to the box width would cut them to one
  // line.
  if (label.alignment & Qt::TextWordWrap) {
    painter.drawText(label.box, label.alignment, label.text);
    return;
  }
  const QFontMetrics metrics(label.font);
  painter.drawText(label.box, label.alignment,
                   metrics.elidedText(label.text, Qt::ElideMiddle, label.box.width()));
}

int ColourBar(const QRect& bar, const ColourScale& scale, const QFont& font,
              std::vector<Label>& labels) {
  // An empty scale gets no labels and takes no room beside the bar.
  if (scale.Empty()) return 0;
  const QFontMetrics metrics(font);
  const int h = metrics.height();
  const bool upright = bar.height() > bar.width();
  const bool spread = scale.High() > scale.Low();
  int width = 0;
  // `at` is the label's centre along the bar; `align` where the text sits.
  auto add = [&](double value, int at, int align) {
    // Built at the origin first, because its width is needed before it can be placed.
    Label label = TextLabel(FormatValue(value), font, QPoint());
    const int w = label.box.width();
    if (upright) {
      label.box.moveTopLeft(QPoint(bar.right() + 5, at - h / 2));
    } else {
      // AlignLeft starts the text at `at`, AlignRight ends it there, anything else centres it: a
      // 40-pixel label centred at x 100 starts at 80.
      const int left = align == Qt::AlignLeft ? at : align == Qt::AlignRight ? at - w : at - w / 2;
      label.box.moveTopLeft(QPoint(left, bar.bottom() + 3));
    }
    width = std::max(width, w);
    labels.push_back(std::move(label));
  };
  if (upright) {
    if (!spread) {
      add(scale.Low(), bar.center().y(), Qt::AlignLeft);  // one value, the middle colour
    } else {
      add(scale.High(), bar.top() + h / 2, Qt::AlignLeft);
      // The middle label appears only when the bar is at least four text lines tall, e.g. 64
      // pixels for a 16-pixel line.
      if (bar.height() >= 4 * h)
        add((scale.High() + scale.Low()) / 2, bar.center().y(), Qt::AlignLeft);
      add(scale.Low(), bar.bottom() - h / 2, Qt::AlignLeft);
    }
    // Labels start 5 pixels right of the bar, so the widest label plus 5 is the room taken.
    return width + 5;
  }
  if (!spread) {
    add(scale.Low(), bar.center().x(), Qt::AlignHCenter);
  } else {
    add(scale.Low(), bar.left(), Qt::AlignLeft);
    add((scale.High() + scale.Low()) / 2, bar.center().x(), Qt::AlignHCenter);
    // `bar.right() + 1` is the first pixel past the bar, so the highest value's text ends flush
    // with the bar's right edge.
    add(scale.High(), bar.right() + 1, Qt::AlignRight);
  }
  return h + 3;
}

void PaintColourBar(QPainter& painter, const QRect& bar, const ColourScale& scale) {
  const bool upright = bar.height() > bar.width();
  const bool spread = !scale.Empty() && scale.High() > scale.Low();
  const int steps = upright ? bar.height() : bar.width();
  for (int i = 0; i < steps; ++i) {
    // `t` runs from 0 at the bottom (upright) or left (lying) to 1 at the other end; a one-pixel
    // bar takes the middle colour.
    const double t = steps > 1 ? double(i) / (steps - 1) : 0.5;
    // An empty scale, or one with no spread, paints the whole bar in the middle colour, matching
    // ColourBar's single centred label.
    painter.setPen(QColor::fromRgb(MapColour(spread ? t : 0.5)));
    if (upright)
      painter.drawLine(bar.left(), bar.bottom() - i, bar.right(), bar.bottom() - i);
    else
      painter.drawLine(bar.left() + i, bar.top(), bar.left() + i, bar.bottom());
  }
  painter.setPen(QColor::fromRgb(kFrameColour));
  painter.setBrush(Qt::NoBrush);
  // Starts one pixel outside the top and left edges, so the frame surrounds the colour lines
  // instead of covering their first row and column.
  painter.drawRect(bar.adjusted(-1, -1, 0, 0));
}

int SpecialValuesLegend(QPoint topLeft, const QFont& font, bool nan, bool plusInfinity,
                        bool minusInfinity, std::vector<Swatch>& swatches,
                        std::vector<Label>& labels) {
  const QFontMetrics metrics(font);
  // Swatches are four pixels shorter than a text line and set 2 pixels down, so they sit centred
  // on their text.
  const int side = metrics.height() - 4;
  int x = topLeft.x();
  bool any = false;
  auto add = [&](bool shown, QRgb colour, const QString& text) {
    if (!shown) return;
    any = true;
    swatches.push_back({QRect(x, topLeft.y() + 2, side, side), colour});
    labels.push_back(TextLabel(text, font, QPoint(x + side + 4, topLeft.y())));
    // The next entry starts 14 pixels past this label's box.
    x = labels.back().box.right() + 14;
  };
  add(nan, kNanColour, "NaN");
  add(plusInfinity, kPlusInfinityColour, QString::fromUtf8("+∞"));
  add(minusInfinity, kMinusInfinityColour, QString::fromUtf8("−∞"));
  return any ? metrics.height() : 0;
}

QString FormatValue(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return QString::fromUtf8(value > 0 ? "+∞" : "−∞");
  // Six significant digits: 0.001234567 becomes "0.00123457"; very large or small values switch to
  // exponent form.
  return QString::number(value, 'g', 6);
}

// The explicit size keeps an embedded zero byte from ending the text early.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QSize ShownSize(uint32_t width, uint32_t height, uint32_t side) {
  const QSize shown = QSize(int(width), int(height)).scaled(int(side), int(side), Qt::KeepAspectRatio);
  // A thin matrix such as 10000 x 1 scales to 320 x 0 at side 320; expandedTo raises the height to
  // 1.
  return shown.expandedTo(QSize(1, 1));
}

void PaintSurface(QPainter& painter, const QRect& box, const ReducedSurface& surface,
                  const QImage& image, uint32_t width, uint32_t height) {
  // The last block of a row or column may stand for fewer samples than
  // `step`: the image spans the blocks' full samples, cut at the box.
  const QSizeF span(box.width() * double(surface.width * surface.step) / std::max(1u, width),
                    box.height() * double(surface.height * surface.step) / std::max(1u, height));
  // Save and restore confine the clip to the image, so the frame drawn afterwards, which lies just
  // outside the box, is not cut away.
  painter.save();
  painter.setClipRect(box);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Width 1001 at step 4 gives 251 blocks covering 1004 samples, so the image is drawn 1004/1001
  // of the box wide and the clip trims the overhang.
  painter.drawImage(QRectF(box.topLeft(), span), image);
  painter.restore();
  painter.setPen(QColor::fromRgb(kFrameColour));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(-1, -1, 0, 0));
}

}  // namespace hostapp::panel
