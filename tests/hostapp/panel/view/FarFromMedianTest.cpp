/*
 * Tests FarFromMedian, which flags each value lying more than 3.5 robust deviations from the batch
 * median, one robust deviation being 1.4826 times the median absolute deviation. When most values
 * are equal and that deviation is zero, the mean deviation decides instead. NaN and infinities are
 * always flagged. Two values alone are never compared, though a NaN beside them is still flagged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hostapp/panel/view/FarFromMedian.h"
#include "tests/support/NonFinite.h"

namespace hostapp::panel {
namespace {

using trvx::test::kInf;
using trvx::test::kNan;

TEST(FarFromMedian, MarksWhatLiesFarFromTheBatch) {
  struct Case {
    const char* what;
    std::vector<double> values;
    std::vector<bool> far;
  } cases[] = {
      {"one frame's factor far off", {1.00, 1.01, 0.99, 1.02, 0.98, 1.6}, {0, 0, 0, 0, 0, 1}},
      {"a spread batch, nothing far", {1.0, 1.1, 0.9, 1.2, 0.8, 1.05}, {0, 0, 0, 0, 0, 0}},
      {"both sides", {-0.5, 0.01, 0.0, 0.02, -0.01, 0.5, 0.0}, {1, 0, 0, 0, 0, 1, 0}},
      {"most equal, MAD 0: the mean deviation decides",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 2},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"all equal", {0.3, 0.3, 0.3, 0.3}, {0, 0, 0, 0}},
      {"float noise is no fault", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1 + 1e-9}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"NaN and infinity are always far", {1, kNan, 1.1, kInf, 0.9}, {0, 1, 0, 1, 0}},
      {"two values are no batch", {1, 100}, {0, 0}},
      {"but a NaN among them is far", {1, kNan, 100}, {0, 1, 0}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FarFromMedian(c.values), c.far) << c.what;
}

TEST(FarFromMedian, TheThresholdIsThreeAndAHalfRobustDeviations) {
  // Median 0, MAD 1 (the deviations 0, 1, 1, 1, 1, ...): s = 1.4826.
  std::vector<double> values = {0, 1, -1, 1, -1, 0, 0};
  // The eighth value leaves the median at 0 and the MAD at 1: the sorted deviations 0, 0, 0, 1, 1,
  // 1, 1, x have the middle pair 1, 1. Multiplying by 0.99 and 1.01 puts x just below and just
  // above 3.5 × 1.4826 ≈ 5.19.
  values.push_back(3.5 * 1.4826 * 0.99);
  EXPECT_FALSE(FarFromMedian(values).back());
  values.back() = 3.5 * 1.4826 * 1.01;
  EXPECT_TRUE(FarFromMedian(values).back());
}

}  // namespace
}  // namespace hostapp::panel
