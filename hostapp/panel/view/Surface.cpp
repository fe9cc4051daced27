#include "hostapp/panel/view/Surface.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>

namespace hostapp::panel {

namespace {

// Finite floats as unsigned keys in the same order.
inline uint32_t Key(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

// The median of the finite samples, whose keys' top 16 bits are counted in
// `histogram`: the bucket holding the middle rank is found from the counts,
// and only its samples are ordered. For an even count the lower middle value
// is the largest below the upper one.
double FiniteMedian(const float* samples, size_t count, size_t finite,
                    const std::vector<uint32_t>& histogram) {
  const size_t k = finite / 2;
  size_t bucket = 0, before = 0;
  while (before + histogram[bucket] <= k) before += histogram[bucket++];
  std::vector<float> in;
  in.reserve(histogram[bucket]);
  float below = -std::numeric_limits<float>::infinity();  // largest finite value under the bucket
  for (size_t i = 0; i < count; ++i) {
    const float v = samples[i];
    if (!std::isfinite(v)) continue;
    const uint32_t b = Key(v) >> 16;
    if (b == bucket) in.push_back(v);
    else if (b < bucket) below = std::max(below, v);
  }
  const auto middle = in.begin() + long(k - before);
  std::nth_element(in.begin(), middle, in.end());
  const double upper = *middle;
  if (finite % 2 != 0) return upper;
  const double lower = middle == in.begin() ? below : *std::max_element(in.begin(), middle);
  return (lower + upper) / 2;
}

}  // namespace

SurfaceStats MeasureSurface(const float* samples, size_t count) {
  SurfaceStats s;
  // One pass for the counts, span and mean, and a histogram of the values'
  // leading bits, from which the median is picked without sorting them all.
  std::vector<uint32_t> histogram(65536, 0);
  size_t finite = 0;
  double sum = 0;
  float low = std::numeric_limits<float>::infinity(), high = -low;
  for (size_t i = 0; i < count; ++i) {
    const float v = samples[i];
    if (std::isfinite(v)) {
      ++finite;
      sum += v;
      low = std::min(low, v);
      high = std::max(high, v);
      ++histogram[Key(v) >> 16];
    } else if (std::isnan(v)) {
      ++s.nan;
    } else if (v > 0) {
      ++s.plusInfinity;
    } else {
      ++s.minusInfinity;
    }
  }
  if (finite == 0) {
    s.median = s.mean = std::numeric_limits<double>::quiet_NaN();
    return s;
  }
  s.range.Include(low);
  s.range.Include(high);
  s.mean = sum / double(finite);
  s.median = low == high ? low : FiniteMedian(samples, count, finite, histogram);
  return s;
}

ReducedSurface ReduceSurface(const float* samples, uint32_t width, uint32_t height,
                             uint32_t maxSide) {
  ReducedSurface r;
  const uint32_t side = std::max(width, height);
  r.step = std::max<uint32_t>(1, (side + maxSide - 1) / std::max<uint32_t>(1, maxSide));
  r.width = (width + r.step - 1) / r.step;
  r.height = (height + r.step - 1) / r.step;
  r.values.resize(size_t(r.width) * r.height);
  if (r.step == 1) {
    std::copy(samples, samples + r.values.size(), r.values.begin());
    return r;
  }
  // One pass over the matrix, row by row: sums and counts per block column.
  enum : uint8_t { kNone = 0, kMinusInfinity = 1, kPlusInfinity = 2, kNan = 3 };
  std::vector<double> sums(r.width);
  std::vector<uint32_t> counts(r.width);
  std::vector<uint8_t> special(r.width);
  for (uint32_t by = 0; by < r.height; ++by) {
    std::fill(sums.begin(), sums.end(), 0.0);
    std::fill(counts.begin(), counts.end(), 0);
    std::fill(special.begin(), special.end(), kNone);
    const uint32_t rowEnd = std::min(height, (by + 1) * r.step);
    for (uint32_t y = by * r.step; y < rowEnd; ++y) {
      const float* row = samples + size_t(y) * width;
      for (uint32_t bx = 0; bx < r.width; ++bx) {
        const uint32_t end = std::min(width, (bx + 1) * r.step);
        double sum = 0;
        uint32_t n = 0;
        uint8_t worst = special[bx];
        for (uint32_t x = bx * r.step; x < end; ++x) {
          const float v = row[x];
          if (std::isfinite(v)) {
            sum += v;
            ++n;
          } else {
            worst = std::max<uint8_t>(worst, std::isnan(v) ? kNan : v > 0 ? kPlusInfinity
                                                                           : kMinusInfinity);
          }
        }
        sums[bx] += sum;
        counts[bx] += n;
        special[bx] = worst;
      }
    }
    float* out = r.values.data() + size_t(by) * r.width;
    for (uint32_t bx = 0; bx < r.width; ++bx) {
      switch (special[bx]) {
        case kNan: out[bx] = std::numeric_limits<float>::quiet_NaN(); break;
        case kPlusInfinity: out[bx] = std::numeric_limits<float>::infinity(); break;
        case kMinusInfinity: out[bx] = -std::numeric_limits<float>::infinity(); break;
        default: out[bx] = float(sums[bx] / counts[bx]); break;
      }
    }
  }
  return r;
}

QImage ColourImage(const ReducedSurface& surface, const ColourScale& scale) {
  QImage image(int(surface.width), int(surface.height), QImage::Format_RGB32);
  for (uint32_t y = 0; y < surface.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    const float* values = surface.values.data() + size_t(y) * surface.width;
    for (uint32_t x = 0; x < surface.width; ++x) line[x] = scale.ColourOf(values[x]);
  }
  return image;
}

}  // namespace hostapp::panel
