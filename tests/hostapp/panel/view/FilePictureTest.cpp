/*
 * Tests FilePicture, the picture of one viewed XNML file. Each channel gets a surface box,
 * enlarged to the picture's side with its aspect kept, a colour bar beside it, and text labels.
 * Files are read through the fixture into a ViewedFile reduced to at most kSurfaceSide.
 * FilePicture colours them on each channel's own scale or on common scales passed in. Render draws
 * the picture, SurfaceBox and BarBox say where its parts lie, and SampleUnder maps a picture point
 * back to a sample of the full matrix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hostapp/panel/view/ColourMap.h"
#include "hostapp/panel/view/FilePicture.h"
#include "tests/hostapp/panel/view/ViewFixture.h"
#include "tests/support/NonFinite.h"

namespace hostapp::panel::testing {
namespace {

using trvx::test::kInf;
using trvx::test::kNan;

class FilePictureTest : public ViewFixture {
 protected:
  // The colour at the centre of column block `x`, row block `y` of a w x h
  // matrix shown in `box` (small matrices: one block per sample).
  static QRgb At(const QImage& image, const QRect& box, uint32_t w, uint32_t h, uint32_t x,
                 uint32_t y) {
    // Centre of block (x, y): for example column 2 of 8 in a 320-wide box lies int(2.5 × 40) = 100
    // pixels from the left.
    return image.pixel(box.left() + int((x + 0.5) * box.width() / w),
                       box.top() + int((y + 0.5) * box.height() / h));
  }
  static bool HasLabel(const FilePicture& p, const QString& text) {
    return std::any_of(p.Labels().begin(), p.Labels().end(),
                       [&](const Label& l) { return l.text == text; });
  }
};

TEST_F(FilePictureTest, ARampRunsThroughTheMapWithItsBar) {
  XnmlContent c;
  c.width = 8;
  c.height = 4;
  c.offsets = {Ramp(8, 4)};
  // The scale and the factor 2 are only checked as label text here.
  c.scales = {0.5f};
  c.factors = {2};
  const ViewedFile file = Read("ramp.xnml", c, kSurfaceSide);
  const FilePicture picture(file);
  const QImage image = picture.Render();
  const QRect box = picture.SurfaceBox(0);
  // The picture's side is 320, so 8 x 4 grows by 40 to 320 x 160.
  EXPECT_EQ(box.size(), QSize(320, 160)) << "enlarged to the picture's side, aspect kept";
  for (uint32_t x = 0; x < 8; ++x)
    for (uint32_t y : {0u, 3u})
      EXPECT_EQ(At(image, box, 8, 4, x, y), MapColour(x / 7.0)) << x << "," << y;
  const QRect bar = picture.BarBox(0);
  // The bar shows the top colour at its upper edge and the bottom colour at its lower edge.
  EXPECT_EQ(image.pixel(bar.center().x(), bar.top()), MapColour(1));
  EXPECT_EQ(image.pixel(bar.center().x(), bar.bottom()), MapColour(0));

  // The target, reference and geometry labels come from the fixture's content, which is not set
  // here.
  for (const char* text : {"ramp.xnml", "Target: /data/raw/frame.xisf",
                           "Reference: /data/raw/ref.xisf", "Channel 0, zero offset",
                           "min 0   max 1", "scale 0.5", "relative scale factor 2", "0", "1",
                           "Reference geometry: 16 x 16 px, normalisation scale 16 px"})
    EXPECT_TRUE(HasLabel(picture, text)) << text;
  for (const Label& l : picture.Labels())
    EXPECT_GT(Inked(image, l.box), 0) << "label drawn: " << l.text.toStdString();
}

TEST_F(FilePictureTest, AConstantPlaneAndAOneByOneMatrixAreOneColour) {
  XnmlContent plane;
  plane.width = plane.height = 3;
  plane.offsets = {Plane(3, 3, 0.25f)};
  XnmlContent one;
  one.offsets = {{-0.125f}};
  // A 3 x 3 constant plane and a single sample both have zero span, so every pixel takes the
  // middle colour and the bar shows one value.
  for (const auto& [name, content] : {std::pair{"plane.xnml", plane}, std::pair{"one.xnml", one}}) {
    const ViewedFile file = Read(name, content, kSurfaceSide);
    const FilePicture picture(file);
    const QImage image = picture.Render();
    const QRect box = picture.SurfaceBox(0);
    EXPECT_EQ(box.size(), QSize(320, 320)) << name;
    for (QPoint p : {box.topLeft(), box.bottomRight(), box.center()})
      EXPECT_EQ(image.pixel(p), MapColour(0.5)) << name;
    EXPECT_TRUE(HasLabel(picture, FormatValue(content.offsets[0][0]))) << "the bar's one value";
    // No factors are given, so the factor label reads "none".
    EXPECT_TRUE(HasLabel(picture, "relative scale factor none")) << name;
  }
}

TEST_F(FilePictureTest, NanAndInfinitiesHaveTheirOwnColoursOutsideTheScale) {
  XnmlContent c;
  c.width = 5;
  c.height = 1;
  c.offsets = {{0, kNan, kInf, -kInf, 1}};
  c.compressed = false;
  const ViewedFile file = Read("special.xnml", c, kSurfaceSide);
  const FilePicture picture(file);
  // NaN and the infinities are left out of the scale, so it spans only the finite 0 and 1.
  EXPECT_EQ(picture.Scale(0).Low(), 0);
  EXPECT_EQ(picture.Scale(0).High(), 1);
  const QImage image = picture.Render();
  const QRect box = picture.SurfaceBox(0);
  const QRgb expected[] = {MapColour(0), kNanColour, kPlusInfinityColour, kMinusInfinityColour,
                           MapColour(1)};
  for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(At(image, box, 5, 1, x, 0), expected[x]) << x;
  // The last label counts each kind of non-finite sample: one of each here.
  for (const char* text : {"NaN", "+∞", "−∞", "NaN 1   +∞ 1   −∞ 1"})
    EXPECT_TRUE(HasLabel(picture, QString::fromUtf8(text))) << text;
}

TEST_F(FilePictureTest, ALargeMatrixIsReducedAndKeepsItsPlaces) {
  const uint32_t side = 4096;
  XnmlContent c;
  c.width = c.height = side;
  // The left half is 0 and the right half is 1, with one NaN at x 3000, y 1000.
  std::vector<float> halves(size_t(side) * side);
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) halves[size_t(y) * side + x] = x < side / 2 ? 0.0f : 1.0f;
  halves[size_t(1000) * side + 3000] = kNan;
  c.offsets = {std::move(halves)};
  const ViewedFile file = Read("large.xnml", c, kSurfaceSide);
  // 4096 / 320 rounds up to 13 samples per block, and ceil(4096 / 13) = 316 blocks a side, which
  // is within 320.
  EXPECT_EQ(file.channels[0].surface.width, 316u) << "reduced in blocks of 13";
  EXPECT_EQ(file.channels[0].offset.nan, 1u);
  const FilePicture picture(file);
  const QImage image = picture.Render();
  const QRect box = picture.SurfaceBox(0);
  EXPECT_EQ(box.size(), QSize(320, 320));
  // Points 80 and 240 pixels across lie well inside the 0 half and the 1 half.
  EXPECT_EQ(image.pixel(box.left() + 80, box.top() + 200), MapColour(0));
  EXPECT_EQ(image.pixel(box.left() + 240, box.top() + 200), MapColour(1));
  // The one NaN sample still shows, where it lies: 3000 / 4096, 1000 / 4096 of the box.
  std::vector<QPoint> magenta;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (image.pixel(x, y) == kNanColour) magenta.push_back(QPoint(x - box.left(), y - box.top()));
  ASSERT_FALSE(magenta.empty());
  for (QPoint p : magenta) {
    EXPECT_NEAR(p.x(), 3000.0 * 320 / side, 2);
    EXPECT_NEAR(p.y(), 1000.0 * 320 / side, 2);
  }
  // SampleUnder gives full-matrix coordinates: 240 × 4096 / 320 = 3072 and 80 × 4096 / 320 = 1024.
  const auto s = picture.SampleUnder(box.topLeft() + QPoint(240, 80));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->x, 240u * side / 320);
  EXPECT_EQ(s->y, 80u * side / 320);
}

TEST_F(FilePictureTest, ChannelsSideBySideOnTheirOwnOrAGivenScale) {
  XnmlContent c;
  c.width = 4;
  c.height = 4;
  c.offsets = {Ramp(4, 4), Plane(4, 4, 2.0f), Plane(4, 4, -1.0f)};
  c.factors = {1, 0.5, 0.25};
  const ViewedFile file = Read("rgb.xnml", c, kSurfaceSide);
  const FilePicture own(file);
  for (size_t k = 1; k < 3; ++k)
    EXPECT_GT(own.SurfaceBox(k).left(), own.BarBox(k - 1).right()) << "channels left to right";
  for (const char* name : {"Channel R, zero offset", "Channel G, zero offset",
                           "Channel B, zero offset", "relative scale factor 0.25"})
    EXPECT_TRUE(HasLabel(own, name)) << name;
  QImage image = own.Render();
  // Channel 1 is a constant 2, so on its own scale it sits at the middle.
  EXPECT_EQ(image.pixel(own.SurfaceBox(1).center()), MapColour(0.5)) << "own scale: constant";

  ColourScale common;
  common.Include(-1.0);
  common.Include(3.0);
  // One common scale spanning [−1, 3] is passed, and all three channels are coloured on it.
  const FilePicture shared(file, {common});
  image = shared.Render();
  // On [−1, 3] the value 2 lies at (2 + 1) / 4 = 0.75, −1 at 0, and the ramp's first sample 0 at
  // 0.25.
  EXPECT_EQ(image.pixel(shared.SurfaceBox(1).center()), MapColour(0.75)) << "2 on [-1, 3]";
  EXPECT_EQ(image.pixel(shared.SurfaceBox(2).center()), MapColour(0));
  EXPECT_EQ(image.pixel(shared.SurfaceBox(0).topLeft()), MapColour(0.25));

  // The picture's corner lies outside every surface, so there is no sample.
  EXPECT_FALSE(own.SampleUnder(QPoint(0, 0)));
  // The box is 320 wide over 4 columns, 80 pixels each, so pixel 319 is x 3 and pixel 100 is y 1.
  const auto s = own.SampleUnder(own.SurfaceBox(2).topLeft() + QPoint(319, 100));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->channel, 2u);
  EXPECT_EQ(s->x, 3u);
  EXPECT_EQ(s->y, 1u);
}

TEST_F(FilePictureTest, AFileMarkedInvalidSaysSoAndShowsNoSurface) {
  // Written by hand with valid="false" and no channels, so the picture must explain itself rather
  // than draw a surface.
  const std::string path = dir_.Touch(
      "invalid.xnml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xnml version=\"1.0\" valid=\"false\">\n"
      "<CreationTime>2026-12-09T17:45:03.250Z</CreationTime>\n<ReferenceImage>/r.xisf"
      "</ReferenceImage>\n<TargetImage>/t.xisf</TargetImage>\n<ReferenceGeometry width=\"64\" "
      "height=\"64\" numberOfChannels=\"0\"/>\n<LocalNormalization scale=\"16\" version=\"1\"/>\n"
      "</xnml>\n");
  const ViewedFile file = ViewFile(path, ReadXnmlFile(path), kSurfaceSide);
  const FilePicture picture(file);
  EXPECT_TRUE(HasLabel(picture, "invalid.xnml  (marked invalid)"));
  EXPECT_TRUE(HasLabel(picture,
                       "No matrices: the file is marked invalid; created 2026-12-09T17:45:03.250Z"));
  // Even with no surface, rendering still yields an image.
  EXPECT_FALSE(picture.Render().isNull());
}

}  // namespace
}  // namespace hostapp::panel::testing
