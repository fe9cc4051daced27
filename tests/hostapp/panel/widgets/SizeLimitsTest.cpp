/*
 * Checks that each SizeLimits setter changes only the sides it is given, leaving those passed
 * kUnchanged, clamping negatives to zero and accepting kNoLimit, and that ApplyLimits hands
 * kNoLimit to Qt as its largest widget size.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "hostapp/panel/widgets/SizeLimits.h"

namespace hostapp::panel {
namespace {

struct LimitsCase {
  const char* name;
  // The setter under test, called through a member pointer so one test body serves SetFixed,
  // SetMinimum and SetMaximum.
  void (SizeLimits::*set)(int, int);
  int width, height;
  SizeLimits expected;
};

// Test listings show the case's name rather than its bytes.
void PrintTo(const LimitsCase& c, std::ostream* os) { *os << c.name; }

class SizeLimitsCases : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(SizeLimitsCases, KeepWhatTheModuleSet) {
  const LimitsCase& c = GetParam();
  SizeLimits limits;
  // Four distinct starting values let each case show which of them its setter left untouched.
  limits.minWidth = 10, limits.minHeight = 20, limits.maxWidth = 300, limits.maxHeight = 400;
  (limits.*c.set)(c.width, c.height);
  EXPECT_EQ(limits, c.expected);
}

// Expected limits read min width, min height, max width, max height; FixedWidthOnly, for example,
// sets both width bounds to 50 and keeps the heights 20 and 400.
INSTANTIATE_TEST_SUITE_P(
    All, SizeLimitsCases,
    ::testing::Values(
        LimitsCase{"FixedBoth", &SizeLimits::SetFixed, 50, 60, {50, 60, 50, 60}},
        LimitsCase{"FixedWidthOnly", &SizeLimits::SetFixed, 50, kUnchanged, {50, 20, 50, 400}},
        LimitsCase{"MinimumHeightOnly", &SizeLimits::SetMinimum, kUnchanged, 7, {10, 7, 300, 400}},
        LimitsCase{"NoMaximum", &SizeLimits::SetMaximum, kNoLimit, kNoLimit,
                   {10, 20, kNoLimit, kNoLimit}},
        LimitsCase{"NegativeIsZero", &SizeLimits::SetMinimum, -5, -2, {0, 0, 300, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SizeLimits, NoLimitBecomesQtsLargestSize) {
  QWidget w;
  SizeLimits limits;
  limits.SetFixed(kUnchanged, 80);
  ApplyLimits(w, limits);
  // Width was left as the default and reaches the widget as QWIDGETSIZE_MAX, while height 80
  // becomes both bounds.
  EXPECT_EQ(w.maximumWidth(), QWIDGETSIZE_MAX);
  EXPECT_EQ(w.minimumHeight(), 80);
  EXPECT_EQ(w.maximumHeight(), 80);
}

}  // namespace
}  // namespace hostapp::panel
