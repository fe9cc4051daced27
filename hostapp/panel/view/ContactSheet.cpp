/*
 * Builds every page of the sheet in the constructor. MarkFrames first flags frames and fills the
 * shared colour scale. LayOut then reads that scale to detect clipped surfaces and draw the colour
 * bar, and places headers and tiles page by page. tiles_ is indexed like frames_, and each page
 * holds the half-open frame range [first, end) whose tiles it shows. RenderPage and PageLabels
 * only read the stored layout.
 */
#include "hostapp/panel/view/ContactSheet.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "hostapp/panel/view/FarFromMedian.h"

namespace hostapp::panel {

namespace {

constexpr int kMargin = 16;
constexpr int kTileGap = 10;
constexpr int kPad = 6;
constexpr int kCellGap = 4;

// Only such frames give statistics, cells and scale values; unreadable or invalid ones get a mark
// and a note instead.
bool Shown(const SheetFrame& f) { return f.file && f.file->valid; }

}  // namespace

ContactSheet::ContactSheet(std::vector<SheetFrame> frames) : frames_(std::move(frames)) {
  // tiles_ must be sized before MarkFrames writes marks, and MarkFrames must run before LayOut,
  // because the layout reads scale_.
  tiles_.resize(frames_.size());
  MarkFrames();
  LayOut();
}

void ContactSheet::MarkFrames() {
  // Takes the largest channel count among shown frames; a frame with fewer channels simply sits
  // out the higher channel indices.
  size_t channels = 0;
  for (const SheetFrame& f : frames_)
    if (Shown(f)) channels = std::max(channels, f.file->channels.size());
  std::vector<bool> surfaceFar(frames_.size()), factorFar(frames_.size());
  // Each channel is compared across the frames that have it.
  for (size_t c = 0; c < channels; ++c) {
    std::vector<double> medians, factors;
    // withMedian and withFactor map each statistic's position back to its frame index, because
    // frames without the channel or without a factor are skipped.
    std::vector<size_t> withMedian, withFactor;
    for (size_t i = 0; i < frames_.size(); ++i) {
      if (!Shown(frames_[i]) || frames_[i].file->channels.size() <= c) continue;
      const ViewedChannel& channel = frames_[i].file->channels[c];
      medians.push_back(channel.offset.median);
      withMedian.push_back(i);
      if (channel.factor) {
        factors.push_back(*channel.factor);
        withFactor.push_back(i);
      }
    }
    // A frame is flagged if any one of its channels is far, in median or in factor.
    const std::vector<bool> farMedians = FarFromMedian(medians), farFactors = FarFromMedian(factors);
    for (size_t k = 0; k < withMedian.size(); ++k)
      if (farMedians[k]) surfaceFar[withMedian[k]] = true;
    for (size_t k = 0; k < withFactor.size(); ++k)
      if (farFactors[k]) factorFar[withFactor[k]] = true;
  }
  for (size_t i = 0; i < frames_.size(); ++i) {
    const SheetFrame& f = frames_[i];
    QStringList why;
    if (!f.file) {
      why << "cannot be read";
    } else if (!f.file->valid) {
      why << "marked invalid";
    } else {
      if (surfaceFar[i]) why << "surface far off";
      if (std::any_of(f.file->channels.begin(), f.file->channels.end(),
                      [](const ViewedChannel& c) { return c.offset.HasNonFinite(); }))
        why << QString::fromUtf8("NaN or ∞ values");
      if (factorFar[i]) why << "factor far off";
      // Only frames whose surfaces are not far widen the shared scale; a frame marked only for its
      // factor or for non-finite values still contributes.
      if (!surfaceFar[i])
        for (const ViewedChannel& c : f.file->channels) scale_.Include(c.offset.range);
    }
    tiles_[i].mark = why.join(", ");
  }
  if (scale_.Empty())  // every surface is far: show them on their own span
    for (const SheetFrame& f : frames_)
      if (Shown(f))
        for (const ViewedChannel& c : f.file->channels) scale_.Include(c.offset.range);
}

void ContactSheet::LayOut() {
  const QFont title = PictureFont(16, true), text = PictureFont(12), small = PictureFont(11);
  // line is the height of one small text row plus two pixels, the unit for the text rows under
  // each cell.
  const int line = QFontMetrics(small).height() + 2;
  // channels starts at 1 so that a batch with no shown frame still lays out one-cell tiles.
  size_t channels = 1;
  bool nan = false, plus = false, minus = false, clipped = false;
  for (size_t i = 0; i < frames_.size(); ++i) {
    if (!Shown(frames_[i])) continue;
    channels = std::max(channels, frames_[i].file->channels.size());
    for (const ViewedChannel& c : frames_[i].file->channels) {
      nan |= c.offset.nan > 0;
      plus |= c.offset.plusInfinity > 0;
      minus |= c.offset.minusInfinity > 0;
      // clipped is set when some surface's finite range reaches beyond the shared scale, which
      // happens only for frames left out of it; it switches on the extra legend line.
      clipped |= !c.offset.range.Empty() && !scale_.Empty() &&
                 (c.offset.range.Low() < scale_.Low() || c.offset.range.High() > scale_.High());
    }
  }
  // Cells as high as the batch's most upright surface needs.
  int cellHeight = 0;
  for (const SheetFrame& f : frames_)
    if (Shown(f))
      cellHeight = std::max(cellHeight, ShownSize(f.file->width, f.file->height, kCellSide).height());
  if (cellHeight == 0) cellHeight = int(kCellSide);
  const int cellsWidth = int(channels) * int(kCellSide) + (int(channels) - 1) * kCellGap;
  // Under the cells: the name, the factors, and up to two lines of marks.
  const QSize tile(2 * kPad + cellsWidth, kPad + cellHeight + 4 + 4 * line + kPad);
  // n tiles need n * width + (n - 1) * gap, so one gap is added to the free width before dividing;
  // e.g. (2400 - 32 + 10) / (140 + 10) = 2378 / 150 gives 15 columns for one-channel tiles.
  const int columns = std::max(1, (kSheetWidth - 2 * kMargin + kTileGap) / (tile.width() + kTileGap));
  const size_t perPage = size_t(columns) * kSheetRows;
  // Ceiling division, with at least one page, so an empty batch still gets a header page.
  const size_t pageCount = std::max<size_t>(1, (frames_.size() + perPage - 1) / perPage);

  for (size_t p = 0; p < pageCount; ++p) {
    Page page;
    page.first = p * perPage;
    page.end = std::min(frames_.size(), page.first + perPage);
    int y = kMargin;
    page.labels.push_back(TextLabel(
        QString("Contact sheet of %1 XNML file%2: page %3 of %4, files %5 to %6")
            .arg(frames_.size()).arg(frames_.size() == 1 ? "" : "s").arg(p + 1).arg(pageCount)
            .arg(page.first + 1).arg(page.end),
        title, QPoint(kMargin, y)));
    y = page.labels.back().box.bottom() + 8;
    page.labels.push_back(
        TextLabel("Zero offset, one colour scale for every surface:", text, QPoint(kMargin, y)));
    page.bar = QRect(page.labels.back().box.right() + 12, y + 2, 360, 14);
    y = page.bar.bottom() + 2 + ColourBar(page.bar, scale_, text, page.labels) + 6;
    QStringList legend = {
        "Red frame: a channel's surface median or relative scale factor far from the batch "
        "(robust z-score above 3.5), NaN or infinite values, a file marked invalid or unreadable."};
    if (clipped)
      legend << "The surfaces of frames far from the batch are left out of the colour scale; "
                "their values beyond it take the colours of its ends.";
    for (const QString& l : legend) {
      page.labels.push_back(TextLabel(l, text, QPoint(kMargin, y)));
      y = page.labels.back().box.bottom() + 3;
    }
    y += SpecialValuesLegend(QPoint(kMargin, y), text, nan, plus, minus, page.swatches,
                             page.labels);
    y += 10;

    // right and bottom grow with every label and tile, so page.size encloses all of them plus a
    // margin.
    int right = 0;
    for (const Label& l : page.labels) right = std::max(right, l.box.right());
    int bottom = y;
    for (size_t i = page.first; i < page.end; ++i) {
      const int k = int(i - page.first);
      Tile& t = tiles_[i];
      // Tiles fill the page row by row below the header: k % columns picks the column and k /
      // columns the row.
      t.box = QRect(QPoint(kMargin + (k % columns) * (tile.width() + kTileGap),
                           y + (k / columns) * (tile.height() + kTileGap)),
                    tile);
      const SheetFrame& f = frames_[i];
      const int labelY = t.box.top() + kPad + cellHeight + 4;
      const int inner = tile.width() - 2 * kPad;
      // An unreadable frame has no file, so its tile is named from the path.
      const QString name = Utf8(f.file ? f.file->TargetName() : BaseName(f.path));
      t.labels.push_back(TextLabel(QString::number(i + 1) + "  " + name, small,
                                   QPoint(t.box.left() + kPad, labelY), inner));
      if (Shown(f)) {
        const ViewedFile& file = *f.file;
        const QSize shown = ShownSize(file.width, file.height, kCellSide);
        for (size_t c = 0; c < file.channels.size(); ++c) {
          const QRect cell(t.box.left() + kPad + int(c) * (int(kCellSide) + kCellGap),
                           t.box.top() + kPad, int(kCellSide), cellHeight);
          // The surface is centred in its cell, because cells are kCellSide wide and as high as
          // the tallest surface in the batch.
          t.cells.push_back(QRect(QPoint(cell.left() + (cell.width() - shown.width()) / 2,
                                         cell.top() + (cell.height() - shown.height()) / 2),
                                  shown));
          const std::optional<double>& factor = file.channels[c].factor;
          QString caption = factor ? QString::fromUtf8("×") + FormatValue(*factor) : "no factor";
          if (file.channels.size() > 1) caption = Utf8(file.ChannelName(c)) + " " + caption;
          t.labels.push_back(
              TextLabel(caption, small, QPoint(cell.left(), labelY + line), int(kCellSide)));
        }
      } else {
        // With no cells, the note is centred where the cells would be: an invalid file has no
        // matrices, and an unreadable one shows nothing.
        Label note = TextLabel(f.file ? "no matrices" : "not shown", small, QPoint(), inner);
        note.box.moveCenter(QPoint(t.box.left() + kPad + cellsWidth / 2,
                                   t.box.top() + kPad + cellHeight / 2));
        t.labels.push_back(note);
      }
      if (!t.mark.isEmpty()) {
        // The mark takes the last two text rows of the tile and wraps within them.
        Label mark{QRect(t.box.left() + kPad, labelY + 2 * line, inner, 2 * line), t.mark, small,
                   kMarkColour, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap};
        t.labels.push_back(mark);
      }
      right = std::max(right, t.box.right());
      bottom = std::max(bottom, t.box.bottom());
    }
    page.size = QSize(right + kMargin, bottom + kMargin);
    pages_.push_back(std::move(page));
  }
}

std::pair<size_t, size_t> ContactSheet::PageFrames(size_t page) const {
  return {pages_.at(page).first, pages_.at(page).end};
}

std::vector<Label> ContactSheet::PageLabels(size_t page) const {
  const Page& p = pages_.at(page);
  std::vector<Label> labels = p.labels;
  for (size_t i = p.first; i < p.end; ++i)
    labels.insert(labels.end(), tiles_[i].labels.begin(), tiles_[i].labels.end());
  return labels;
}

QImage ContactSheet::RenderPage(size_t index) const {
  const Page& page = pages_.at(index);
  QImage image(page.size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor::fromRgb(kBackground));
  PaintColourBar(painter, page.bar, scale_);
  for (const Swatch& s : page.swatches) {
    painter.fillRect(s.box, QColor::fromRgb(s.colour));
    painter.setPen(QColor::fromRgb(kFrameColour));
    painter.drawRect(s.box.adjusted(-1, -1, 0, 0));
  }
  for (size_t i = page.first; i < page.end; ++i) {
    const Tile& t = tiles_[i];
    if (Shown(frames_[i])) {
      const ViewedFile& file = *frames_[i].file;
      // cells holds one box per channel of a shown frame, in channel order, so c indexes both the
      // box and the channel.
      for (size_t c = 0; c < t.cells.size(); ++c) {
        const ReducedSurface& surface = file.channels[c].surface;
        // Every surface is coloured through the shared scale_, so colours compare across tiles.
        PaintSurface(painter, t.cells[c], surface, ColourImage(surface, scale_), file.width,
                     file.height);
      }
    }
    if (!t.mark.isEmpty()) {
      painter.setPen(QPen(QColor::fromRgb(kMarkColour), 3));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(t.box.adjusted(1, 1, -1, -1));
    }
  }
  // Labels are painted last so text stays on top of surfaces and frames.
  for (const Label& l : PageLabels(index)) PaintLabel(painter, l);
  painter.end();
  return image;
}

}  // namespace hostapp::panel
