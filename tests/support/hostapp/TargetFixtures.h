// TRV targets made from sound ones for the command line's tests.
#ifndef TRVX_TESTS_SUPPORT_HOSTAPP_TARGETFIXTURES_H
#define TRVX_TESTS_SUPPORT_HOSTAPP_TARGETFIXTURES_H

#include <fstream>
#include <string>
#include <vector>

#include "hostapp/xisf/XisfReader.h"
#include "hostapp/xisf/XisfWriter.h"

namespace trvx::test {

// Writes `to`: the image and keywords of the target `from`, its pixels
// compressed with zlib, then the middle of the compressed stream
// overwritten. Header and data block still fit the file: only decoding the
// pixels finds the damage.
inline void WriteTargetWithDamagedPixels(const std::string& from, const std::string& to) {
  const hostapp::XisfReader reader(from);
  const hostapp::XisfImageInfo info = reader.Images().front();
  std::vector<float> pixels(size_t(info.width) * info.height * info.channels);
  reader.ReadPixels(pixels.data());
  hostapp::XisfWriteOptions options;
  options.codec = "zlib";
  std::string bytes = hostapp::XisfBytes(info.width, info.height, info.channels, info.colorSpace,
                                         pixels.data(), reader.Keywords(), options);
  // The attachment is the file's tail; its middle is compressed data.
  const size_t tail = bytes.size() - 64;
  for (size_t i = tail - 256; i < tail; ++i) bytes[i] = char(0x5A);
  std::ofstream(to, std::ios::binary) << bytes;
}

}  // namespace trvx::test

#endif
