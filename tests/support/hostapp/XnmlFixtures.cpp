/*
 * Builds XNML document text for tests from an XnmlContent. Each channel's offset matrix, and a
 * constant scale plane of the same size, is encoded by Channel in one of two ways: as Base64 of
 * the raw float bytes, or, when compression is on and it pays, byte-shuffled and LZ4-compressed
 * inside a Subblock. XnmlText puts these channels together with the geometry, the image paths and
 * the optional relative scale factors. WriteXnml writes that text to a file, and Ramp and Plane
 * make the matrices that go into the content.
 */
#include "tests/support/hostapp/XnmlFixtures.h"

#include <lz4.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace hostapp::testing {

namespace {

// Encodes three bytes at a time into four characters. One or two leftover bytes are padded with
// "=". For example, 4 bytes give one full group plus one leftover byte, so 8 characters, which
// matches the reserve of (4 + 2) / 3 * 4 = 8.
std::string Base64(const uint8_t* in, size_t size) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  // Writing the test as i + 2 < size, rather than i < size - 2, keeps sizes below 3 from wrapping
  // around.
  for (; i + 2 < size; i += 3) {
    const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
    out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
  }
  if (i + 1 == size) {
    const uint32_t v = uint32_t(in[i]) << 16;
    out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == size) {
    const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
    out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
  }
  return out;
}

// Samples are taken as their in-memory bytes. Shuffling puts byte j of every sample into the j-th
// quarter. With 3 samples, shuffled[0..2] holds byte 0 of samples 0 to 1 to 2, and shuffled[3..5]
// holds their byte 1. An empty vector always ends in the plain form, because n + 32 >= 0 holds for
// any n.
std::string Channel(const std::vector<float>& samples, bool compressed) {
  const auto* raw = reinterpret_cast<const uint8_t*>(samples.data());
  const size_t bytes = samples.size() * 4;
  if (!compressed) return "<ChannelData>" + Base64(raw, bytes) + "</ChannelData>";
  std::vector<uint8_t> shuffled(bytes);
  const size_t items = samples.size();
  for (size_t j = 0; j < 4; ++j)
    for (size_t k = 0; k < items; ++k) shuffled[j * items + k] = raw[k * 4 + j];
  // The buffer is sized by LZ4_compressBound, so the output has room for the worst case.
  std::vector<char> out(static_cast<size_t>(LZ4_compressBound(int(bytes))));
  const int n = LZ4_compress_default(reinterpret_cast<const char*>(shuffled.data()), out.data(),
                                     int(bytes), int(out.size()));
  // As the module does: compressed only when that pays.
  if (n <= 0 || size_t(n) + 24 + 8 >= bytes) return Channel(samples, false);
  return "<ChannelData compression=\"LZ4+sh\"><Subblock uncompressedSize=\"" +
         std::to_string(bytes) + "\">" +
         Base64(reinterpret_cast<const uint8_t*>(out.data()), size_t(n)) +
         "</Subblock></ChannelData>";
}

// "%.17g" gives enough digits for a double to read back exactly. Values are joined by commas with
// no spaces, so {1, 0.5} gives "1,0.5".
std::string Numbers(const std::vector<double>& values) {
  std::string s;
  for (double v : values) {
    char buf[40];
    std::snprintf(buf, sizeof(buf), "%.17g", v);
    s += (s.empty() ? "" : ",") + std::string(buf);
  }
  return s;
}

}  // namespace

// The channel count comes from offsets. A channel with no entry in scales gets a plane of 1.0. The
// offset sizes are not checked against width * height. Scale and ZeroOffset share the same
// geometry attributes.
std::string XnmlText(const XnmlContent& c) {
  const size_t n = c.offsets.size();
  const std::string geometry = "width=\"" + std::to_string(c.width) + "\" height=\"" +
                               std::to_string(c.height) + "\" numberOfChannels=\"" +
                               std::to_string(n) + "\" sampleFormat=\"Float32\"";
  std::string scales, offsets;
  for (size_t k = 0; k < n; ++k) {
    const float s = k < c.scales.size() ? c.scales[k] : 1.0f;
    scales += Channel(Plane(c.width, c.height, s), c.compressed);
    offsets += Channel(c.offsets[k], c.compressed);
  }
  // The reference geometry is at least the normalization scale on each side. With scale 16, a
  // width of 8 is written as 16 and a width of 40 as 40.
  const int side = c.normalizationScale;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xnml version=\"1.0\">\n"
         "<CreationTime>2026-12-09T17:45:03.250Z</CreationTime>\n"
         "<ReferenceImage>" + c.reference + "</ReferenceImage>\n"
         "<TargetImage>" + c.target + "</TargetImage>\n"
         "<ReferenceGeometry width=\"" + std::to_string(std::max<int>(side, int(c.width))) +
         "\" height=\"" + std::to_string(std::max<int>(side, int(c.height))) +
         "\" numberOfChannels=\"" + std::to_string(n) + "\"/>\n"
         "<LocalNormalization scale=\"" + std::to_string(side) + "\" version=\"1\">\n"
         "<Scale " + geometry + ">" + scales + "</Scale>\n"
         "<ZeroOffset " + geometry + ">" + offsets + "</ZeroOffset>\n"
         "</LocalNormalization>\n" +
         (c.factors.empty() ? "" : "<RelativeScaleFactors>" + Numbers(c.factors) +
                                       "</RelativeScaleFactors>\n") +
         "</xnml>\n";
}

// Binary mode writes the newlines unchanged and replaces any earlier content. The flush check also
// catches a file that could not be opened.
std::string WriteXnml(const std::string& path, const XnmlContent& content) {
  std::ofstream out(path, std::ios::binary);
  out << XnmlText(content);
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
  return path;
}

// A width of 1 gives zeros, avoiding a division by zero. A width of 3 gives 0, 0.5, 1 in every
// row.
std::vector<float> Ramp(uint32_t width, uint32_t height) {
  std::vector<float> v(size_t(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      v[size_t(y) * width + x] = width > 1 ? float(x) / float(width - 1) : 0.0f;
  return v;
}

std::vector<float> Plane(uint32_t width, uint32_t height, float value) {
  return std::vector<float>(size_t(width) * height, value);
}

}  // namespace hostapp::testing
