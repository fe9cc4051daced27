/*
 * Checks the colour map and the colour scale that feeds it. MapColour takes a position in [0, 1],
 * clamped at both ends, to a colour that grows no darker upwards. Three reserved colours mark NaN
 * and the two infinities. ColourScale gathers a span from finite values only, merges with other
 * scales, and turns a value into a position on that span; ColourOf then gives that position's
 * colour. A scale with no width, whether empty or constant, puts every value at the middle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "hostapp/panel/view/ColourMap.h"
#include "hostapp/panel/view/ColourScale.h"
#include "tests/support/NonFinite.h"

namespace hostapp::panel {
namespace {

using trvx::test::kInf;
using trvx::test::kNan;

void ExpectNear(QRgb got, int r, int g, int b, int tolerance, const char* what) {
  EXPECT_NEAR(qRed(got), r, tolerance) << what;
  EXPECT_NEAR(qGreen(got), g, tolerance) << what;
  EXPECT_NEAR(qBlue(got), b, tolerance) << what;
}

TEST(ColourMap, FollowsViridisAndBrightensUpwards) {
  // Points of the published viridis table.
  ExpectNear(MapColour(0), 68, 1, 84, 4, "bottom");
  ExpectNear(MapColour(0.5), 33, 145, 140, 4, "middle");
  ExpectNear(MapColour(1), 253, 231, 37, 5, "top");
  // These are the Rec. 709 luma weights. Each of the 255 steps may drop by at most half a unit, so
  // table rounding passes but a darker turn fails.
  auto luminance = [](QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); };
  for (int i = 1; i < 256; ++i)
    EXPECT_GE(luminance(MapColour(i / 255.0)), luminance(MapColour((i - 1) / 255.0)) - 0.5) << i;
  EXPECT_EQ(MapColour(-3), MapColour(0)) << "clamped";
  EXPECT_EQ(MapColour(7), MapColour(1)) << "clamped";
}

TEST(ColourMap, NonFiniteColoursAreNeverAValuesColour) {
  // A set holds each colour once, so size 3 proves the three reserved colours differ before each
  // is sought among 1001 sampled map colours.
  std::set<QRgb> special = {kNanColour, kPlusInfinityColour, kMinusInfinityColour};
  EXPECT_EQ(special.size(), 3u);
  for (int i = 0; i <= 1000; ++i) EXPECT_EQ(special.count(MapColour(i / 1000.0)), 0u) << i;
}

TEST(ColourScale, SpansFiniteValuesOnly) {
  ColourScale s;
  EXPECT_TRUE(s.Empty());
  for (float v : {kNan, kInf, -kInf}) s.Include(v);
  EXPECT_TRUE(s.Empty()) << "NaN and infinities never widen the span";
  s.Include(2.0);
  s.Include(-1.0);
  s.Include(kInf);
  ASSERT_FALSE(s.Empty());
  EXPECT_EQ(s.Low(), -1.0);
  EXPECT_EQ(s.High(), 2.0);

  // A position is (value − Low) / (High − Low), held to [0, 1]. For example 0.5 gives (0.5 + 1) /
  // 3 = 0.5, while −5 and 9 lie outside [−1, 2] and become 0 and 1.
  struct Case {
    double value, position;
  } cases[] = {{-1, 0}, {2, 1}, {0.5, 0.5}, {-5, 0}, {9, 1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(s.Position(c.value), c.position) << c.value;

  EXPECT_EQ(s.ColourOf(kNan), kNanColour);
  EXPECT_EQ(s.ColourOf(kInf), kPlusInfinityColour);
  EXPECT_EQ(s.ColourOf(-kInf), kMinusInfinityColour);
  EXPECT_EQ(s.ColourOf(-1), MapColour(0));
  EXPECT_EQ(s.ColourOf(2), MapColour(1));

  ColourScale other;
  other.Include(5.0);
  s.Include(other);
  EXPECT_EQ(s.High(), 5.0);
  s.Include(ColourScale());
  EXPECT_EQ(s.Low(), -1.0) << "an empty scale adds nothing";
}

TEST(ColourScale, AConstantPlaneTakesTheMiddleColour) {
  ColourScale s;
  s.Include(0.25);
  s.Include(0.25);
  // Low equals High, so there is no span to divide by and the middle position is used; an empty
  // scale does the same.
  EXPECT_EQ(s.Position(0.25), 0.5);
  EXPECT_EQ(s.ColourOf(0.25f), MapColour(0.5));
  EXPECT_EQ(ColourScale().Position(1), 0.5);
}

}  // namespace
}  // namespace hostapp::panel
