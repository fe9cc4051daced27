/*
 * Checks the screen stretch in three steps. The midtones transfer curve keeps 0 and 1 fixed and
 * sends the balance value itself to one half. The automatic stretch puts a faint background's
 * median at a quarter of the output range. The image builder rescales signed data and keeps the
 * RGB planes apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hostapp/panel/widgets/ScreenStretch.h"

namespace hostapp::panel {
namespace {

TEST(ScreenStretch, MidtonesTransferFixedPoints) {
  for (double m : {0.05, 0.25, 0.5, 0.9}) {
    EXPECT_DOUBLE_EQ(MidtonesTransfer(m, 0), 0);
    EXPECT_DOUBLE_EQ(MidtonesTransfer(m, 1), 1);
    EXPECT_NEAR(MidtonesTransfer(m, m), 0.5, 1e-12) << m;
  }
}

TEST(ScreenStretch, MedianLandsAtAQuarterOfTheScreen) {
  // A faint background with noise: median 0.01, values 0.005 ... 0.015.
  std::vector<float> samples;
  for (int i = 0; i < 1001; ++i) samples.push_back(0.005f + 0.01f * float(i) / 1000);
  StretchParameters p = AutoStretch(samples);
  EXPECT_GE(p.shadows, 0);
  EXPECT_LT(p.shadows, 0.01);
  // Rescales the median past the shadows clip to [0, 1] before the curve: with shadows 0.004,
  // (0.01 - 0.004) / 0.996 is about 0.00602.
  double median = (0.01 - p.shadows) / (1 - p.shadows);
  EXPECT_NEAR(MidtonesTransfer(p.midtones, median), 0.25, 1e-6);
}

TEST(ScreenStretch, SignedDataIsRescaledAndRgbKeepsChannelsApart) {
  const uint32_t w = 4, h = 2;
  std::vector<float> planes(size_t(w) * h * 3);
  for (size_t i = 0; i < w * h; ++i) {
    planes[i] = -1.0f + float(i);          // red: signed ramp
    planes[w * h + i] = 0;                 // green: black
    planes[2 * w * h + i] = float(i) / 8;  // blue: ramp in [0, 1)
  }
  // The buffer holds w * h red values, then green, then blue; true reads all three planes, while
  // false, as below, reads one plane into an 8-bit grayscale image.
  QImage image = StretchedImage(planes.data(), w, h, true);
  ASSERT_EQ(image.size(), QSize(4, 2));
  EXPECT_EQ(qGreen(image.pixel(3, 1)), 0);
  // Red runs from -1 at the first pixel to 6 at the last, so after rescaling it must still rise
  // from pixel (0, 0) to pixel (3, 1).
  EXPECT_GT(qRed(image.pixel(3, 1)), qRed(image.pixel(0, 0)));
  EXPECT_GT(qBlue(image.pixel(3, 1)), qBlue(image.pixel(0, 0)));
  QImage gray = StretchedImage(planes.data() + 2 * w * h, w, h, false);
  EXPECT_EQ(gray.format(), QImage::Format_Grayscale8);
}

}  // namespace
}  // namespace hostapp::panel
