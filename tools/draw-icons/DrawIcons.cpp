// Draws the panel's button icons as PNG files: one 16-pixel set and one set
// per scale folder ("1.5" ... "4.0"), each drawn at its own size so that no
// scaled-up bitmap is ever shown. Run by scripts/draw-icons.sh; the results
// are committed under hostapp/panel/resources/icons.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// This is the logical box size: Save scales by size / kBaseSize, so a 40-pixel icon draws every
// shape at 2.5 times.
constexpr int kBaseSize = 16;

// Every drawing works in a 16 x 16 box; the painter scales it.
using Drawing = std::function<void(QPainter&)>;

// Draws a green disc with a white plus; both bars are 2 units thick and centred on 8.
void Add(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2e, 0x9d, 0x3a));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 3.5, 2, 9));
  p.drawRect(QRectF(3.5, 7, 9, 2));
}

void Clear(QPainter& p) {
  // Round caps add half the pen width at each end, so the red cross reaches 15.5 units and stays
  // inside the box.
  p.setPen(QPen(QColor(0x55, 0x5f, 0x6b), 1.5, Qt::SolidLine, Qt::RoundCap));
  for (double y : {3.5, 7.0, 10.5}) p.drawLine(QPointF(2, y), QPointF(9, y));
  p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9.5, 8.5), QPointF(14.5, 13.5));
  p.drawLine(QPointF(14.5, 8.5), QPointF(9.5, 13.5));
}

void SelectInvert(QPainter& p) {
  const QRectF box(2, 2, 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1e, 0x5a, 0xa8));
  // The filled upper-left triangle marks the selected half; the frame is drawn afterwards with no
  // brush, so it lies over the fill's edge.
  QPainterPath half;
  half.moveTo(box.topLeft());
  half.lineTo(box.topRight());
  half.lineTo(box.bottomLeft());
  half.closeSubpath();
  p.drawPath(half);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x1e, 0x5a, 0xa8), 1.2));
  p.drawRect(box);
}

void Delete(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc6, 0x28, 0x28));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 5), QPointF(11, 11));
  p.drawLine(QPointF(11, 5), QPointF(5, 11));
}

void SelectFile(QPainter& p) {
  p.setPen(QPen(QColor(0x9a, 0x6b, 0x00), 1.0));
  p.setBrush(QColor(0xf2, 0xc0, 0x3c));
  QPainterPath folder;
  folder.moveTo(1.5, 4);
  folder.lineTo(6, 4);
  folder.lineTo(7.5, 5.5);
  folder.lineTo(14.5, 5.5);
  folder.lineTo(14.5, 13.5);
  folder.lineTo(1.5, 13.5);
  folder.closeSubpath();
  p.drawPath(folder);
  // The lighter panel is drawn after the folder with the same pen, so it covers the lower part of
  // the folder body.
  p.setBrush(QColor(0xf8, 0xd8, 0x70));
  p.drawRect(QRectF(1.5, 7, 13, 6.5));
}

bool Save(const Drawing& draw, int size, const QString& path) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it is cleared to transparent before painting.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(double(size) / kBaseSize, double(size) / kBaseSize);
  draw(p);
  // The painter is ended so that painting is finished before the image is saved.
  p.end();
  return image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw-icons OUTPUT_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const std::vector<std::pair<const char*, Drawing>> icons = {
      {"add.png", Add},       {"clear.png", Clear},          {"select-invert.png", SelectInvert},
      {"delete.png", Delete}, {"select-file.png", SelectFile}};
  // Folder "" is the 1x set; the others are the resource scale folders.
  const std::vector<std::pair<QString, double>> scales = {{"", 1.0},    {"1.5", 1.5}, {"2.0", 2.0},
                                                          {"2.5", 2.5}, {"3.0", 3.0}, {"3.5", 3.5},
                                                          {"4.0", 4.0}};
  for (const auto& [folder, scale] : scales) {
    // The empty folder name writes the 1x set straight into OUTPUT_DIR.
    const QString dir = folder.isEmpty() ? out : out + "/" + folder;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir)) {
      std::fprintf(stderr, "draw-icons: %s: cannot create the folder\n", qPrintable(dir));
      return 1;
    }
    for (const auto& [name, draw] : icons) {
      const QString path = dir + "/" + name;
      // The pixel size is the scale times 16, rounded: 16, 24, 32, 40, 48, 56 and 64 for the seven
      // folders.
      if (!Save(draw, int(std::lround(kBaseSize * scale)), path)) {
        // The first failure stops the run; files already written stay.
        std::fprintf(stderr, "draw-icons: %s: cannot write the PNG file\n", qPrintable(path));
        return 1;
      }
    }
  }
  return 0;
}
