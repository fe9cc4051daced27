/*
 * Generates reproducible planar float images. StarField lays a gradient with faint noise over
 * every channel, then adds 40 Gaussian stars clamped at 1. OffsetSurface fills each channel with a
 * quadratic in centred coordinates plus tiny noise. Both take every random value from one
 * SampleNoise, seeded by the caller and read in a fixed order, so the same seed and size always
 * give the same pixels. Sample (c, y, x) sits at c*width*height + y*width + x.
 */
#include "hostapp/trvxnml/SampleImages.h"

#include <algorithm>
#include <cmath>

namespace hostapp {

double SampleNoise::Next() {
  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits divided by 2^52 lie in [0, 2), and subtracting 1 gives [-1, 1). For example, z
  // = 0 gives exactly -1.
  return double(z >> 11) / double(uint64_t(1) << 52) - 1.0;
}

std::vector<float> StarField(uint32_t width, uint32_t height, uint32_t channels, uint64_t seed) {
  SampleNoise noise(seed);
  const size_t pixels = size_t(width) * height;
  std::vector<float> out(pixels * channels);
  for (uint32_t c = 0; c < channels; ++c)
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        out[c * pixels + size_t(y) * width + x] =
            float(0.08 + 0.02 * x / width + 0.01 * y / height + 0.002 * c + 0.0003 * noise.Next());
  // The stars draw from the stream after the whole background has taken width*height*channels
  // values, so a different image size moves every star.
  for (int star = 0; star < 40; ++star) {
    // (Next()+1)/2 lies in [0, 1), so centres fall inside the image. Peak ranges over 0.2 to 0.9
    // and sigma over 1.2 to 2.4.
    double cx = (noise.Next() + 1) / 2 * width, cy = (noise.Next() + 1) / 2 * height;
    double peak = 0.2 + 0.35 * (noise.Next() + 1), sigma = 1.2 + 0.6 * (noise.Next() + 1);
    // The box reaches 4 sigma and is clipped to the image; sigma 1.5 gives r = 6, a 13x13 box.
    int r = int(std::ceil(4 * sigma));
    for (int y = std::max(0, int(cy) - r); y <= std::min(int(height) - 1, int(cy) + r); ++y)
      for (int x = std::max(0, int(cx) - r); x <= std::min(int(width) - 1, int(cx) + r); ++x) {
        double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        double v = peak * std::exp(-d2 / (2 * sigma * sigma));
        for (uint32_t c = 0; c < channels; ++c) {
          float& s = out[c * pixels + size_t(y) * width + x];
          // Channel c gets the star scaled by 1 - 0.1c (1, 0.9, 0.8 for RGB), capped at 1.0.
          s = float(std::min(1.0, s + v * (1.0 - 0.1 * c)));
        }
      }
  }
  return out;
}

std::vector<float> OffsetSurface(uint32_t width, uint32_t height, uint32_t channels, uint64_t seed) {
  SampleNoise noise(seed);
  const size_t pixels = size_t(width) * height;
  std::vector<float> out(pixels * channels);
  for (uint32_t c = 0; c < channels; ++c) {
    // Six coefficients are drawn per channel before its pixels, and each pixel then draws one
    // noise value.
    double a = 0.01 * noise.Next(), bx = 0.02 * noise.Next(), by = 0.02 * noise.Next();
    double bxx = 0.01 * noise.Next(), bxy = 0.01 * noise.Next(), byy = 0.01 * noise.Next();
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x) {
        // u runs from -0.5 at x = 0 to 0.5 at x = width-1. For width 1, width-1 is 0, so the
        // divisor becomes 1 and u is -0.5.
        double u = double(x) / (width - 1 > 0 ? width - 1 : 1) - 0.5;
        double v = double(y) / (height - 1 > 0 ? height - 1 : 1) - 0.5;
        double s = a + bx * u + by * v + bxx * u * u + bxy * u * v + byy * v * v + 1e-4 * noise.Next();
        out[c * pixels + size_t(y) * width + x] = float(s);
      }
  }
  return out;
}

}  // namespace hostapp
