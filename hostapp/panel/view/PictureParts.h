// The pieces both pictures are drawn from, the one of a file and the contact
// sheet: texts placed in boxes, colour bars, the legend of the colours of
// NaN and the infinities, and how numbers are written.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_PICTUREPARTS_H
#define TRVX_HOSTAPP_PANEL_VIEW_PICTUREPARTS_H

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "hostapp/panel/view/ColourScale.h"

class QImage;
class QPainter;

namespace hostapp::panel {

struct ReducedSurface;  // Surface.h

inline constexpr QRgb kBackground = 0xffffffff;
inline constexpr QRgb kTextColour = 0xff202020;
inline constexpr QRgb kFrameColour = 0xff808080;  // around every surface and bar
inline constexpr QRgb kMarkColour = 0xffd00000;   // frames far from the batch

// DejaVu Sans at `pixels`, the same on every machine.
QFont PictureFont(int pixels, bool bold = false);

// One text of a picture, drawn inside its box: elided in the middle when
// it does not fit, or broken into lines with Qt::TextWordWrap.
struct Label {
  QRect box;
  QString text;
  QFont font;
  QRgb colour = kTextColour;
  int alignment = 0x0001 | 0x0080;  // Qt::AlignLeft | Qt::AlignVCenter
};

// A label of one line at `topLeft`, as wide as its text, at most `maxWidth`.
Label TextLabel(const QString& text, const QFont& font, QPoint topLeft, int maxWidth = 1600);

void PaintLabel(QPainter& painter, const Label& label);

// A colour bar: upright when `bar` is taller than wide, the highest value
// at the top and its labels (highest, middle, lowest) to the right of it;
// lying otherwise, the lowest value at the left and the labels below it.
// The labels go into `labels`; returned is the width (upright) or height
// (lying) they take beside the bar.
int ColourBar(const QRect& bar, const ColourScale& scale, const QFont& font,
              std::vector<Label>& labels);
void PaintColourBar(QPainter& painter, const QRect& bar, const ColourScale& scale);

// Swatches with "NaN", "+∞", "−∞" from `topLeft`, for those that are `shown`;
// returns the height taken (0 when none is shown).
struct Swatch {
  QRect box;
  QRgb colour;
};
int SpecialValuesLegend(QPoint topLeft, const QFont& font, bool nan, bool plusInfinity,
                        bool minusInfinity, std::vector<Swatch>& swatches,
                        std::vector<Label>& labels);

// A value for people: 6 significant digits, "NaN", "+∞", "−∞".
QString FormatValue(double value);
// A text of the file (UTF-8: names, paths, the creation time) as Qt's.
QString Utf8(const std::string& text);

// The box a width x height matrix is shown in: its shape kept, its longest
// side `side` pixels, at least 1 x 1.
QSize ShownSize(uint32_t width, uint32_t height, uint32_t side);

// Draws `image`, one pixel per block of `surface` (ReduceSurface over a
// width x height matrix), into `box` without smoothing, so that every block
// stays one colour and a matrix position keeps its place in the box whatever
// the blocks at the edges hold; frames the box.
void PaintSurface(QPainter& painter, const QRect& box, const ReducedSurface& surface,
                  const QImage& image, uint32_t width, uint32_t height);

}  // namespace hostapp::panel

#endif
