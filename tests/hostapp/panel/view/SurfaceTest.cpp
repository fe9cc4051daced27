/*
 * Tests the surface helpers. MeasureSurface counts NaN and each infinity, and takes the range,
 * mean and exact median of the finite values. ReduceSurface shrinks a matrix to at most a given
 * side by averaging square blocks; a block with any non-finite sample takes that value, with NaN
 * before minus infinity. ColourImage turns a reduced surface into one pixel per block through a
 * ColourScale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hostapp/panel/view/Surface.h"
#include "tests/support/NonFinite.h"

namespace hostapp::panel {
namespace {

using trvx::test::kInf;
using trvx::test::kNan;

TEST(MeasureSurface, CountsWhatIsNotFiniteAndLeavesItOutOfTheStatistics) {
  const std::vector<float> v = {3, kNan, 1, kInf, -kInf, 2, kNan, 10};
  const SurfaceStats s = MeasureSurface(v.data(), v.size());
  EXPECT_EQ(s.nan, 2u);
  EXPECT_EQ(s.plusInfinity, 1u);
  EXPECT_EQ(s.minusInfinity, 1u);
  EXPECT_TRUE(s.HasNonFinite());
  EXPECT_EQ(s.range.Low(), 1);
  EXPECT_EQ(s.range.High(), 10);
  // The finite values 3, 1, 2 and 10 sort to 1, 2, 3, 10, giving a median of (2 + 3) / 2 = 2.5 and
  // a mean of 16 / 4 = 4.
  EXPECT_DOUBLE_EQ(s.median, 2.5) << "of 1, 2, 3, 10";
  EXPECT_DOUBLE_EQ(s.mean, 4);

  const std::vector<float> odd = {5, -1, 2};
  EXPECT_DOUBLE_EQ(MeasureSurface(odd.data(), odd.size()).median, 2);
  EXPECT_FALSE(MeasureSurface(odd.data(), odd.size()).HasNonFinite());

  const std::vector<float> none = {kNan, kNan};
  const SurfaceStats n = MeasureSurface(none.data(), none.size());
  // With no finite value the range stays empty and the median is NaN.
  EXPECT_TRUE(n.range.Empty());
  EXPECT_TRUE(std::isnan(n.median));
}

TEST(MeasureSurface, TheMedianIsExactWhateverTheValuesSpread) {
  // The median is picked from a histogram of the values' leading bits: the
  // two middle values may lie in one bucket or in two.
  auto reference = [](std::vector<float> v) {
    std::vector<float> f;
    for (float x : v)
      if (std::isfinite(x)) f.push_back(x);
    std::sort(f.begin(), f.end());
    // A plain sort gives the expected median; an even count averages the two middle values in
    // double.
    const size_t h = f.size() / 2;
    return f.size() % 2 ? double(f[h]) : (double(f[h - 1]) + double(f[h])) / 2;
  };
  std::vector<std::vector<float>> cases = {
      {-1, 1},                          // the two middles in far-apart buckets
      {0.5f, 0.5f, 0.5f, 0.25f},        // equal values
      {1e-30f, -1e-30f, 0, -0.0f, 3},   // tiny, signed zeros
      {1e30f, -1e30f, 7, kNan, 8, kInf},
  };
  // An xorshift generator with a fixed seed makes every run draw the same cases.
  uint32_t state = 12345;
  auto next = [&] {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  };
  for (size_t n : {1000u, 1001u, 65536u}) {
    std::vector<float> v(n);
    // The first fill packs values close together around 0.01; the second spreads them over 40
    // powers of two and both signs.
    for (float& x : v) x = 0.01f + float(int(next() % 20001) - 10000) * 1e-6f;  // one exponent, many buckets
    cases.push_back(v);
    for (float& x : v) x = float(int(next() % 2001) - 1000) * std::pow(2.0f, float(next() % 40) - 20);
    cases.push_back(v);
  }
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(MeasureSurface(cases[i].data(), cases[i].size()).median, reference(cases[i])) << i;
}

TEST(ReduceSurface, SmallMatricesStayAsTheyAre) {
  const std::vector<float> one = {0.5f};
  const ReducedSurface r = ReduceSurface(one.data(), 1, 1, 320);
  EXPECT_EQ(r.width, 1u);
  EXPECT_EQ(r.height, 1u);
  EXPECT_EQ(r.step, 1u);
  EXPECT_EQ(r.values, one);
}

TEST(ReduceSurface, BlocksAreMeansAndKeepNonFiniteSamplesVisible) {
  // 5 x 3 in blocks of 2: columns {0,1} {2,3} {4}, rows {0,1} {2}.
  std::vector<float> m = {1, 3, 10, 10, 7,   //
                          5, 7, 10, kInf, 7,  //
                          0, 2, -kInf, kNan, 4};
  // With side 3 and width 5, blocks of 2 give ceil(5 / 2) = 3 columns and ceil(3 / 2) = 2 rows.
  const ReducedSurface r = ReduceSurface(m.data(), 5, 3, 3);
  ASSERT_EQ(r.step, 2u);
  ASSERT_EQ(r.width, 3u);
  ASSERT_EQ(r.height, 2u);
  EXPECT_EQ(r.values[0], 4.0f) << "(1 + 3 + 5 + 7) / 4";
  EXPECT_EQ(r.values[1], kInf) << "one infinity in a block shows";
  EXPECT_EQ(r.values[2], 7.0f) << "a block cut at the right edge";
  EXPECT_EQ(r.values[3], 1.0f) << "a block cut at the bottom edge";
  // Block (1, 1) covers columns 2 and 3 of row 2, which hold −∞ and NaN.
  EXPECT_TRUE(std::isnan(r.values[4])) << "NaN comes before minus infinity";
  EXPECT_EQ(r.values[5], 4.0f);
}

TEST(ReduceSurface, ALargeMatrixComesDownToTheSideAsked) {
  const uint32_t side = 4096;
  std::vector<float> m(size_t(side) * side);
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) m[size_t(y) * side + x] = float(x);
  m[size_t(2000) * side + 3000] = -kInf;
  const ReducedSurface r = ReduceSurface(m.data(), side, side, 320);
  // 4096 / 320 rounds up to 13, and ceil(4096 / 13) = 316 blocks. Block 0 averages columns 0 to
  // 12, and the last starts at 315 × 13 = 4095, holding that one column.
  EXPECT_EQ(r.step, 13u);
  EXPECT_EQ(r.width, 316u);
  EXPECT_LE(r.width, 320u);
  EXPECT_EQ(r.values[0], 6.0f) << "mean of 0 ... 12";
  EXPECT_EQ(r.values[315], 4095.0f) << "the last block holds one column";
  // The minus infinity at x 3000, y 2000 lands in block column 3000 / 13 = 230, block row 2000 /
  // 13 = 153.
  EXPECT_EQ(r.values[size_t(2000 / 13) * r.width + 3000 / 13], -kInf);
}

TEST(ColourImage, OnePixelPerBlock) {
  ReducedSurface r;
  r.width = 3;
  r.height = 1;
  r.values = {0, kNan, 2};
  ColourScale s;
  s.Include(0.0);
  s.Include(2.0);
  const QImage image = ColourImage(r, s);
  ASSERT_EQ(image.size(), QSize(3, 1));
  EXPECT_EQ(image.pixel(0, 0), s.ColourOf(0));
  // Each pixel matches the scale's own ColourOf, NaN included.
  EXPECT_EQ(image.pixel(1, 0), s.ColourOf(kNan));
  EXPECT_EQ(image.pixel(2, 0), s.ColourOf(2));
}

}  // namespace
}  // namespace hostapp::panel
