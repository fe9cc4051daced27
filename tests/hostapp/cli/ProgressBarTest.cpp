// The bar's line: its figures, its length and its fill.
#include "hostapp/cli/ProgressBar.h"

#include <gtest/gtest.h>

#include <string>

namespace hostapp {
namespace {

TEST(ProgressBar, TheLineHoldsTheFiguresWithinTheWidth) {
  const struct {
    ProgressFigures figures;
    size_t width;
    std::string line;
  } cases[] = {
      {{0, 3, 0, 3 << 20, 0.4}, 80,
       "[...................] 0/3 targets  0 B read  --  0:00 elapsed  -- left"},
      {{1, 4, 1 << 20, 4 << 20, 2.0}, 100,
       "[######..................] 1/4 targets  1.0 MiB read  512 KiB/s  0:02 elapsed  0:06 left"},
      {{4, 4, 4 << 20, 4 << 20, 3725.0}, 120,
       "[#############################] 4/4 targets  4.0 MiB read  1.1 KiB/s  1:02:05 elapsed  "
       "0:00 left"},
      // Narrow: the bar keeps 10 columns, the figures are cut.
      {{1, 2, 1, 2, 1.0}, 30, "[#####.....] 1/2 targets  1 B"},
  };
  for (const auto& c : cases) {
    const std::string line = ProgressBarLine(c.figures, c.width);
    EXPECT_EQ(line, c.line);
    EXPECT_LT(line.size(), c.width);
  }
  // The bar keeps its length while the figures change theirs.
  EXPECT_EQ(ProgressBarLine({1, 3, 5, 10, 1}, 100).find(']'),
            ProgressBarLine({2, 3, 123456789, 999999999, 1000}, 100).find(']'));
}

}  // namespace
}  // namespace hostapp
