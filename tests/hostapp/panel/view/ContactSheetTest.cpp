/*
 * Tests the contact sheet, which lays a batch of XNML frames out as tiles on numbered pages, one
 * colour cell per channel, all on one common scale. Frames arrive as SheetFrame records, either
 * read through the fixture or carrying only an error text. The sheet marks each frame that cannot
 * be read, holds NaN or infinite values, or whose surface or scale factor lies far from the batch.
 * A surface marked far is left out of the common scale. RenderPage, CellBox, TileBox and
 * PageLabels must agree, so pixels are checked at the boxes the sheet reports.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hostapp/panel/view/ColourMap.h"
#include "hostapp/panel/view/ContactSheet.h"
#include "tests/hostapp/panel/view/ViewFixture.h"

namespace hostapp::panel::testing {
namespace {

class ContactSheetTest : public ViewFixture {
 protected:
  // A frame of a batch: a 16 x 8 plane at `level` (a ramp when `ramp`), and
  // its relative scale factors.
  SheetFrame Frame(int i, float level, std::vector<double> factors, size_t channels = 1) {
    XnmlContent c;
    c.width = 16;
    c.height = 8;
    for (size_t k = 0; k < channels; ++k) c.offsets.push_back(Plane(16, 8, level));
    c.factors = std::move(factors);
    // The target's file name is what the tile's label shows, as in "1  frame1.xisf".
    c.target = "/data/raw/frame" + std::to_string(i) + ".xisf";
    // The third member, the error text, stays empty for a frame that was read; the view is reduced
    // to fit a cell.
    return {"f" + std::to_string(i), Read("f" + std::to_string(i) + ".xnml", c, kCellSide), {}};
  }
  static bool HasLabel(const std::vector<Label>& labels, const QString& text) {
    return std::any_of(labels.begin(), labels.end(), [&](const Label& l) { return l.text == text; });
  }
};

TEST_F(ContactSheetTest, MarksTheFrameFarFromTheBatchAndScalesOnTheOthers) {
  std::vector<SheetFrame> frames;
  const float levels[] = {0.010f, 0.011f, 0.009f, 0.010f, 0.012f, 0.5f, 0.010f, 0.008f};
  // Frame 3 (index 2) gets factor 3 against 1.00 to 1.07 for the rest, and frame 6 (index 5) a
  // level of 0.5 against about 0.01, so each is far on one measure only.
  for (int i = 0; i < 8; ++i) frames.push_back(Frame(i + 1, levels[i], {i == 2 ? 3.0 : 1.0 + i * 0.01}));
  const ContactSheet sheet(std::move(frames));
  ASSERT_EQ(sheet.Pages(), 1u);
  for (size_t i = 0; i < 8; ++i) {
    const QString expected = i == 5 ? "surface far off"
                             : i == 2 ? "factor far off"
                                      : "";
    EXPECT_EQ(sheet.Mark(i), expected) << i;
  }
  // The scale spans the seven surfaces left in, from frame 8's 0.008 to frame 5's 0.012; frame 6's
  // 0.5 would stretch it.
  EXPECT_FLOAT_EQ(float(sheet.Scale().Low()), 0.008f);
  EXPECT_FLOAT_EQ(float(sheet.Scale().High()), 0.012f) << "the far surface is left out";

  const QImage page = sheet.RenderPage(0);
  // Index 7 holds the lowest level and index 4 the highest, while index 5 lies above the span, so
  // its colour is held at the top.
  EXPECT_EQ(page.pixel(sheet.CellBox(7, 0).center()), MapColour(0));
  EXPECT_EQ(page.pixel(sheet.CellBox(4, 0).center()), MapColour(1));
  EXPECT_EQ(page.pixel(sheet.CellBox(5, 0).center()), MapColour(1)) << "beyond: the top colour";
  EXPECT_EQ(page.pixel(sheet.CellBox(0, 0).center()), sheet.Scale().ColourOf(0.010f));
  // A pixel just inside a marked tile's corner shows the mark colour; an unmarked tile's shows the
  // background.
  for (size_t i : {2u, 5u}) EXPECT_EQ(page.pixel(sheet.TileBox(i).topLeft() + QPoint(2, 2)), kMarkColour);
  EXPECT_EQ(page.pixel(sheet.TileBox(0).topLeft() + QPoint(2, 2)), kBackground);

  const std::vector<Label> labels = sheet.PageLabels(0);
  // "×1.07" is the last frame's factor, 1 + 7 × 0.01, and "×3" is frame 3's.
  for (const char* text : {"1  frame1.xisf", "8  frame8.xisf", "×3", "×1.07",
                           "surface far off", "factor far off",
                           "Contact sheet of 8 XNML files: page 1 of 1, files 1 to 8"})
    EXPECT_TRUE(HasLabel(labels, QString::fromUtf8(text))) << text;
  // Every label must put some non-background pixel inside its own box, so a label whose box is
  // left blank fails.
  for (const Label& l : labels) EXPECT_GT(Inked(page, l.box), 0) << l.text.toStdString();
  // In the order given, left to right.
  for (size_t i = 1; i < 8; ++i) EXPECT_GT(sheet.TileBox(i).left(), sheet.TileBox(i - 1).left());
}

TEST_F(ContactSheetTest, ChannelsAreCellsOfOneTileEachWithItsFactor) {
  std::vector<SheetFrame> frames;
  frames.push_back(Frame(1, 0.0f, {1, 0.5, 0.25}, 3));
  frames.push_back(Frame(2, 1.0f, {1, 0.5, 0.25}, 3));
  const ContactSheet sheet(std::move(frames));
  for (size_t c = 1; c < 3; ++c) {
    // Cells of one tile run left to right in channel order without touching and stay inside the
    // tile; the channels are labelled R, G and B with their factors.
    EXPECT_GT(sheet.CellBox(0, c).left(), sheet.CellBox(0, c - 1).right());
    EXPECT_TRUE(sheet.TileBox(0).contains(sheet.CellBox(0, c)));
  }
  const std::vector<Label> labels = sheet.PageLabels(0);
  for (const char* text : {"R ×1", "G ×0.5", "B ×0.25"})
    EXPECT_TRUE(HasLabel(labels, QString::fromUtf8(text))) << text;
  // A 16 x 8 plane scaled by 8 gives 128 x 64, so the cell side is 128 and the 2:1 aspect is kept.
  EXPECT_EQ(sheet.CellBox(0, 0).size(), QSize(128, 64)) << "16 x 8 fitted to the cell";
}

TEST_F(ContactSheetTest, UnreadableInvalidAndNonFiniteFramesAreMarkedInPlace) {
  std::vector<SheetFrame> frames;
  frames.push_back(Frame(1, 0.1f, {1}));
  // A frame that failed to read carries no file, only its path and the reader's error.
  frames.push_back({"/x/broken.xnml", std::nullopt, "damaged XNML file: cut short"});
  XnmlContent nan;
  nan.width = 2;
  // A two-sample row whose right half is NaN, so the pixel three quarters across the cell must
  // show the NaN colour.
  nan.offsets = {{0.1f, std::numeric_limits<float>::quiet_NaN()}};
  nan.factors = {1};
  frames.push_back({"nan", Read("nan.xnml", nan, kCellSide), {}});
  const ContactSheet sheet(std::move(frames));
  EXPECT_EQ(sheet.Mark(0), "");
  EXPECT_EQ(sheet.Mark(1), "cannot be read");
  EXPECT_EQ(sheet.Mark(2), QString::fromUtf8("NaN or ∞ values"));
  const std::vector<Label> labels = sheet.PageLabels(0);
  // The unreadable frame's label takes the file name from its path.
  EXPECT_TRUE(HasLabel(labels, "2  broken.xnml")) << "named by its file";
  EXPECT_TRUE(HasLabel(labels, "not shown"));
  EXPECT_TRUE(HasLabel(labels, "NaN")) << "the legend of the colour";
  const QImage page = sheet.RenderPage(0);
  EXPECT_EQ(page.pixel(sheet.TileBox(1).topLeft() + QPoint(2, 2)), kMarkColour);
  const QRect cell = sheet.CellBox(2, 0);
  EXPECT_EQ(page.pixel(cell.left() + cell.width() * 3 / 4, cell.center().y()), kNanColour);
}

TEST_F(ContactSheetTest, ThreeHundredFramesGoOnPagesInOrder) {
  const SheetFrame one = Frame(1, 0.01f, {1});
  std::vector<SheetFrame> frames;
  for (int i = 0; i < 300; ++i) {
    SheetFrame f = one;
    // Each frame gets its own target name, so the last tile's label on each page can be found.
    f.file->targetImage = "/data/frame" + std::to_string(i + 1) + ".xisf";
    frames.push_back(std::move(f));
  }
  const ContactSheet sheet(std::move(frames));
  ASSERT_EQ(sheet.Pages(), 2u);
  // Pages split the frames into consecutive half-open ranges [first, end): page 1 starts where
  // page 0 ends, and page 1 ends at 300.
  const auto [first, end] = sheet.PageFrames(0);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(sheet.PageFrames(1).first, end);
  EXPECT_EQ(sheet.PageFrames(1).second, 300u);
  for (size_t p = 0; p < 2; ++p) {
    const QImage image = sheet.RenderPage(p);
    // No page is wider than kSheetWidth; more frames add pages rather than shrinking cells.
    EXPECT_LE(image.width(), kSheetWidth);
    const auto [a, b] = sheet.PageFrames(p);
    EXPECT_TRUE(image.rect().contains(sheet.TileBox(b - 1)));
    EXPECT_TRUE(HasLabel(sheet.PageLabels(p), QString("%1  frame%1.xisf").arg(b)));
    EXPECT_TRUE(HasLabel(sheet.PageLabels(p),
                         QString("Contact sheet of 300 XNML files: page %1 of 2, files %2 to %3")
                             .arg(p + 1).arg(a + 1).arg(b)));
  }
  // Readable: cells keep their size and labels their font however many frames.
  EXPECT_EQ(sheet.CellBox(299, 0).width(), int(kCellSide));
}

}  // namespace
}  // namespace hostapp::panel::testing
