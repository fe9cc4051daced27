/*
 * Turns planar float images into an 8-bit QImage for display. When any finite sample lies outside
 * 0..1, StretchedImage first rescales all planes together into 0..1. Each plane then gets its own
 * shadows clip and midtones balance from AutoStretch, based on the median and MAD of at most about
 * a million samples, and MidtonesTransfer maps each pixel to a byte. Non-finite samples enter the
 * per-plane statistics as 0 and are drawn as 0.
 */
#include "hostapp/panel/widgets/ScreenStretch.h"

#include <algorithm>
#include <cmath>

namespace hostapp::panel {

namespace {

constexpr double kShadowsClipping = -2.8;  // in normalised MADs below the median
constexpr double kTargetBackground = 0.25;
constexpr double kMadToSigma = 1.4826;
// Statistics come from at most this many samples of a channel.
constexpr size_t kMaxStatisticsSamples = 1 << 20;

// The vector is taken by value because nth_element reorders it. For an even count this returns the
// upper of the two middle elements, not their mean.
double Median(std::vector<float> v) {
  if (v.empty()) return 0;
  const size_t mid = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + mid, v.end());
  return v[mid];
}

}  // namespace

double MidtonesTransfer(double m, double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  if (m == 0.5) return x;
  return (m - 1) * x / ((2 * m - 1) * x - m);
}

StretchParameters AutoStretch(const std::vector<float>& samples) {
  StretchParameters p;
  // Empty input, or input with no finite samples at 982, returns the parameters as
  // default-constructed.
  if (samples.empty()) return p;
  // The stride keeps the subset near kMaxStatisticsSamples. For example, 4,000,000 samples give a
  // step of 3, so about 1.33 million samples are used.
  const size_t step = std::max<size_t>(1, samples.size() / kMaxStatisticsSamples);
  std::vector<float> subset;
  subset.reserve(samples.size() / step + 1);
  for (size_t i = 0; i < samples.size(); i += step)
    if (std::isfinite(samples[i])) subset.push_back(samples[i]);
  if (subset.empty()) return p;
  const double median = Median(subset);
  // The subset is reused for absolute deviations, and the MAD is scaled by 1.4826 to estimate
  // sigma.
  for (float& s : subset) s = float(std::fabs(s - median));
  const double mad = Median(std::move(subset)) * kMadToSigma;
  // The clip point is 2.8 sigma below the median, clamped to 0..1; a median of 0.1 with a scaled
  // MAD of 0.01 gives 0.072.
  p.shadows = std::clamp(median + kShadowsClipping * mad, 0.0, 1.0);
  // A clip at 1 leaves no range, so the function returns before dividing by 1 − shadows.
  if (p.shadows >= 1) return p;
  // The midtones balance that maps the median to the target background.
  const double x = std::clamp((median - p.shadows) / (1 - p.shadows), 0.0, 1.0);
  // If the median is at or below the clip, as when the MAD is 0, the transfer stays linear.
  // Otherwise, a clipped median of 0.2 gives midtones of about 0.4286, and
  // MidtonesTransfer(0.4286, 0.2) is 0.25.
  p.midtones = x <= 0 ? 0.5 : MidtonesTransfer(kTargetBackground, x);
  return p;
}

QImage StretchedImage(const float* planar, uint32_t width, uint32_t height, bool rgb) {
  const size_t n = size_t(width) * height;
  const int planes = rgb ? 3 : 1;
  float lo = 0, hi = 1;
  // This checks whether any finite sample falls outside 0..1; if none does, the data is used as it
  // is.
  bool outside = false;
  for (size_t i = 0; i < n * size_t(planes); ++i) {
    const float s = planar[i];
    if (!std::isfinite(s)) continue;
    if (s < 0 || s > 1) outside = true;
  }
  // The minimum and maximum are taken over all planes together, so the balance between colour
  // planes survives the rescale.
  if (outside) {
    lo = INFINITY;
    hi = -INFINITY;
    for (size_t i = 0; i < n * size_t(planes); ++i)
      if (std::isfinite(planar[i])) lo = std::min(lo, planar[i]), hi = std::max(hi, planar[i]);
  }
  // A constant image (hi == lo) uses a range of 1, avoiding division by zero.
  const float range = hi > lo ? hi - lo : 1;

  // Grayscale uses one byte per pixel; the RGB image is built up over three passes.
  QImage image(int(width), int(height), rgb ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
  std::vector<float> channel(n);
  for (int c = 0; c < planes; ++c) {
    const float* plane = planar + size_t(c) * n;
    for (size_t i = 0; i < n; ++i)
      channel[i] = std::isfinite(plane[i]) ? std::clamp((plane[i] - lo) / range, 0.0f, 1.0f) : 0.0f;
    const StretchParameters p = AutoStretch(channel);
    // The floor on span avoids dividing by zero when shadows is close to 1.
    const double span = std::max(1 - p.shadows, 1e-9);
    for (uint32_t y = 0; y < height; ++y) {
      uchar* line = image.scanLine(int(y));
      for (uint32_t x = 0; x < width; ++x) {
        // Samples below the clip give a negative v, which MidtonesTransfer maps to 0.
        double v = (channel[size_t(y) * width + x] - p.shadows) / span;
        auto byte = uchar(std::lround(255 * MidtonesTransfer(p.midtones, v)));
        if (!rgb) {
          line[x] = byte;
        } else {
          // Format_RGB32 is 0xffRRGGBB per pixel, native byte order.
          auto* pixel = reinterpret_cast<QRgb*>(line) + x;
          // The planes are written in order: pass 0 sets red and zeroes the other channels, and
          // later passes keep the channels already written.
          if (c == 0) *pixel = qRgb(byte, 0, 0);
          if (c == 1) *pixel = qRgb(qRed(*pixel), byte, 0);
          if (c == 2) *pixel = qRgb(qRed(*pixel), qGreen(*pixel), byte);
        }
      }
    }
  }
  return image;
}

}  // namespace hostapp::panel
