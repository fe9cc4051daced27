// XNML documents with known matrices, written as text the way the module
// writes them (channels shuffled and LZ4-compressed, or plain Base64), for
// the tests of what reads and shows them.
#ifndef TRVX_TESTS_SUPPORT_HOSTAPP_XNMLFIXTURES_H
#define TRVX_TESTS_SUPPORT_HOSTAPP_XNMLFIXTURES_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostapp::testing {

struct XnmlContent {
  uint32_t width = 1, height = 1;
  std::vector<std::vector<float>> offsets;  // per channel, width * height, row-major
  std::vector<float> scales;                // per channel, a constant plane; empty: 1.0
  std::vector<double> factors;              // empty: no RelativeScaleFactors element
  std::string target = "/data/raw/frame.xisf";
  std::string reference = "/data/raw/ref.xisf";
  int normalizationScale = 16;
  bool compressed = true;  // LZ4+sh subblocks where that pays; false: plain Base64
};

// The whole document; the reference geometry is the matrices' size, at
// least the normalization scale.
std::string XnmlText(const XnmlContent& content);
// Writes it to `path`; returns `path`.
std::string WriteXnml(const std::string& path, const XnmlContent& content);

// Common matrices: x / (width - 1) across each row; one value everywhere.
std::vector<float> Ramp(uint32_t width, uint32_t height);
std::vector<float> Plane(uint32_t width, uint32_t height, float value);

}  // namespace hostapp::testing

#endif
