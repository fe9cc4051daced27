/*
 * Table tests for the scaling helpers: rounding halves to even, turning logical pixels into device
 * pixels at a display ratio, and picking a ratio-specific icon directory. Each row gives an input
 * and its expected output, and the values streamed after a failed check name the failing row.
 */
#include "gui/Scaling.h"

#include <gtest/gtest.h>

#include <limits>

namespace px {
namespace {

TEST(Scaling, RoundsHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    int rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2},
               {2.5001, 3}, {7, 7}, {130.0, 130}, {32.5, 32}, {-2.5, -2}};
  // Exact halves go to the even neighbour for either sign, while values just off .5 round to the
  // nearer integer.
  for (const auto& c : cases) EXPECT_EQ(RoundTiesToEven(c.value), c.rounded) << c.value;
}

TEST(Scaling, LogicalSizesAtTheUsualRatios) {
  const struct {
    double logical, ratio;
    int device;
  } cases[] = {
      {600, 1, 600}, {600, 1.5, 900}, {600, 2, 1200},  // information label width
      {550, 1, 550}, {550, 1.5, 825}, {550, 2, 1100},  // list minimum width
      {300, 1, 300}, {300, 1.5, 450}, {300, 2, 600},   // list minimum height
      {20, 1, 20},   {20, 1.5, 30},   {20, 2, 40},     // browse button
      {6, 1.25, 8},  {4, 1.25, 5},    {2, 1.25, 2},    // 7.5 -> 8, 5 -> 5, 2.5 -> 2
  };
  // Device pixels are the logical size times the ratio, rounded ties-to-even. So 2 at 1.25 gives
  // 2.5, which becomes 2, while 6 gives 7.5, which becomes 8.
  for (const auto& c : cases)
    EXPECT_EQ(ScaledPixels(c.logical, c.ratio), c.device) << c.logical << " at " << c.ratio;
}

TEST(Scaling, IconResourcesForTheResourcePixelRatio) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* path;
    double ratio;
    const char* resolved;
  } cases[] = {
      {":/icons/add.png", 1, ":/icons/add.png"},
      {":/icons/add.png", 0.5, ":/icons/add.png"},
      {":/icons/add.png", 1.25, ":/icons/add.png"},  // 2.5 rounds to 2
      {":/icons/add.png", 1.3, ":/icons/1.5/add.png"},
      {":/icons/add.png", 1.5, ":/icons/1.5/add.png"},
      {":/icons/add.png", 1.75, ":/icons/2.0/add.png"},  // 3.5 rounds to 4
      {":/icons/add.png", 2, ":/icons/2.0/add.png"},
      {":/icons/add.png", 2.5, ":/icons/2.5/add.png"},
      {":/icons/add.png", 3, ":/icons/3.0/add.png"},
      {":/icons/add.png", 3.5, ":/icons/3.5/add.png"},
      {":/icons/add.png", 4, ":/icons/4.0/add.png"},
      {":/icons/add.png", 5, ":/icons/4.0/add.png"},
      {":/icons/add.png", 1e12, ":/icons/4.0/add.png"},
      {":/icons/add.png", inf, ":/icons/4.0/add.png"},
      {":/icons/select-file.png", 2, ":/icons/2.0/select-file.png"},
      {"/add.png", 2, "/add.png"},    // the only "/" comes first
      {"add.png", 2, "add.png"},      // no "/"
      {":/add.png", 2, ":/2.0/add.png"},
  };
  // A ratio directory goes after the last "/": twice the ratio, rounded ties-to-even, halved and
  // shown with one decimal. For example, 1.3 gives 2.6, then 3, then "1.5/". A result of 1 or less
  // leaves the path unchanged, and results above 4 (infinity included) are capped at "4.0/". A
  // path whose only "/" is first, or with no "/", is left unchanged.
  for (const auto& c : cases)
    EXPECT_EQ(ScaledResourcePath(c.path, c.ratio), String(c.resolved))
        << c.path << " at " << c.ratio;
}

}  // namespace
}  // namespace px
