// A file holding two images, a 2x2 grayscale and a 2x1 RGB one, with their
// Float32 pixels written inline in hexadecimal.
#ifndef TRVX_TESTS_SUPPORT_HOSTAPP_XISFMULTIIMAGEFIXTURE_H
#define TRVX_TESTS_SUPPORT_HOSTAPP_XISFMULTIIMAGEFIXTURE_H

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/hostapp/XisfFixtures.h"

namespace hostapp::testing {

inline std::string HexFloats(const std::vector<float>& values) {
  std::string hex;
  for (float v : values) {
    unsigned char bytes[4];
    std::memcpy(bytes, &v, 4);  // little-endian machines only, like the reader's fast path
    for (unsigned char b : bytes) {
      char two[3];
      std::snprintf(two, sizeof two, "%02x", b);
      hex += two;
    }
  }
  return hex;
}

inline const std::vector<float>& GrayPixels() {
  static const std::vector<float> p = {0.1f, 0.2f, 0.3f, 0.4f};
  return p;
}

inline const std::vector<float>& RgbPixels() {
  static const std::vector<float> p = {1, 0, 0, 1, 0.5f, 0.25f};  // planar R, G, B
  return p;
}

inline std::string TwoImageFile() {
  return FileWithHeader(XisfHeaderXml(
      "<Image geometry=\"2:2:1\" sampleFormat=\"Float32\" colorSpace=\"Gray\" "
      "location=\"inline:hex\">" + HexFloats(GrayPixels()) + "</Image>"
      "<Image geometry=\"2:1:3\" sampleFormat=\"Float32\" colorSpace=\"RGB\" "
      "location=\"inline:hex\">" + HexFloats(RgbPixels()) + "</Image>"));
}

}  // namespace hostapp::testing

#endif
