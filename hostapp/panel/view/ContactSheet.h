// The contact sheet of a batch of XNML files: a grid of small zero-offset
// surfaces, one tile per file in the order given with a cell per channel,
// all on one colour scale, each labelled with its position, its target's
// name and the channel's relative scale factor. Frames far from the batch
// (FarFromMedian.h: a channel's surface median or relative scale factor),
// surfaces holding NaN or infinite values, files marked invalid and files
// that could not be read get a red frame and say why.
//
// The colour scale spans the surfaces of the frames whose surfaces are not
// marked, so that one wrong frame does not flatten all the others; its
// values beyond the span take the colours of the ends. Pages hold at most
// kSheetRows rows of tiles as wide as kSheetWidth allows.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_CONTACTSHEET_H
#define TRVX_HOSTAPP_PANEL_VIEW_CONTACTSHEET_H

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "hostapp/panel/view/ColourScale.h"
#include "hostapp/panel/view/PictureParts.h"
#include "hostapp/panel/view/ViewedFile.h"

namespace hostapp::panel {

inline constexpr uint32_t kCellSide = 128;  // pixels, a cell's longest side
inline constexpr int kSheetWidth = 2400;    // pixels, a page's widest
inline constexpr int kSheetRows = 12;       // rows of tiles on a page

// One file of the batch: what was read, or why it could not be.
struct SheetFrame {
  std::string path;                // as given
  std::optional<ViewedFile> file;  // reduced to kCellSide; none when unreadable
  std::string error;               // why it could not be read
};

class ContactSheet {
 public:
  explicit ContactSheet(std::vector<SheetFrame> frames);

  size_t Pages() const { return pages_.size(); }
  // The first and one-past-last frame of a page.
  std::pair<size_t, size_t> PageFrames(size_t page) const;
  QImage RenderPage(size_t page) const;

  const ColourScale& Scale() const { return scale_; }
  // Why a frame is marked ("surface far off", "factor far off", "NaN or ∞
  // values", "marked invalid", "cannot be read"); empty when it is not.
  const QString& Mark(size_t frame) const { return tiles_.at(frame).mark; }
  // Where a frame's tile and its channels' cells are on its page.
  QRect TileBox(size_t frame) const { return tiles_.at(frame).box; }
  QRect CellBox(size_t frame, size_t channel) const { return tiles_.at(frame).cells.at(channel); }
  // Every text on a page with its box: the header's, then the tiles'.
  std::vector<Label> PageLabels(size_t page) const;

 private:
  struct Tile {
    QRect box;
    std::vector<QRect> cells;
    std::vector<Label> labels;
    QString mark;
  };
  struct Page {
    size_t first = 0, end = 0;
    QSize size;
    std::vector<Label> labels;
    QRect bar;
    std::vector<Swatch> swatches;
  };
  void MarkFrames();
  void LayOut();

  std::vector<SheetFrame> frames_;
  std::vector<Tile> tiles_;
  std::vector<Page> pages_;
  ColourScale scale_;
};

}  // namespace hostapp::panel

#endif
