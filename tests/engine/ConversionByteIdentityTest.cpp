// Whole conversions, byte for byte, under a fixed clock: XISF targets of
// several kinds through the global execution, each output hashed (with the
// temporary directory's name replaced) against the digest its bytes had
// when the conversion was first made streaming.
#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/MetaModule.h"
#include "hostapp/xisf/XisfWriter.h"
#include "module/TRVXModule.h"
#include "process/TRVXInstance.h"
#include "process/TRVXProcess.h"
#include "tests/support/InProcessHost.h"
#include "tests/support/TempDir.h"
#include "xnml/TimePoint.h"

using hostapp::FitsKeyword;
using trvx::test::ConsoleCapture;
using trvx::test::InProcessHost;
using trvx::test::TempDir;

namespace {

// Each byte is XORed into the state and then multiplied, wrapping modulo 2^64. An empty string
// returns the starting constant unchanged.
uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Reads the file in binary so the digest sees the exact bytes. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes just past the inserted text, so a `to` that itself contains `from` is not
  // rescanned. For example, replacing the temp path with "<dir>" steps 5 characters past each
  // replacement.
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// A smooth offset surface with a little noise, without library maths.
std::vector<float> Surface(uint32_t w, uint32_t h, uint32_t channels) {
  // Planar layout: each channel is a full w*h plane, placed one after another, matching the index
  // (c*h + y)*w + x below.
  std::vector<float> pixels(size_t(w) * h * channels);
  // A fixed seed and an xorshift step that carries on across channels make the samples, and so the
  // output bytes, the same on every run.
  uint32_t state = 2463534242u;
  for (uint32_t c = 0; c < channels; ++c)
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        float u = float(x) / float(w), v = float(y) / float(h);
        // The top 24 bits times 2^-24 fall in [0, 1); subtracting 0.5 gives noise in [-0.5, 0.5),
        // so the term 4e-4*noise is at most about ±0.0002.
        float noise = float(state >> 8) * (1.0f / 16777216.0f) - 0.5f;
        // At channel 0, x = 0, y = 0 the sample is 0.01 plus noise; channel 2 starts near 0.03. u
        // and v add a slight tilt across the image.
        pixels[(size_t(c) * h + y) * w + x] = 0.01f * float(c + 1) + 0.003f * u - 0.002f * v + 4e-4f * noise;
      }
  return pixels;
}

class ConversionByteIdentity : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module and process are created with new and not kept. TearDown frees them through
    // px::Module.
    InProcessHost::Bind();
    new px::TRVXModule;
    new px::TRVXProcess;
    // A fixed clock keeps any time written into the output the same on every run, which the byte
    // digests depend on.
    px::TimePoint::FixClock(px::TimePoint(2026, 12, 9, 17, 45, 3.25));
    // Empty files whose absolute paths go into the TRVREF0 and TRVTGT0 keywords.
    reference = tmp.Touch("ref/reference.xisf");
    frame = tmp.Touch("raw/frame01.fit");
  }
  void TearDown() override {
    // The clock is released before the module is deleted, so the next test starts with the real
    // clock.
    px::TimePoint::ReleaseClock();
    delete px::Module;
  }

  std::vector<FitsKeyword> Header(bool isReference, uint32_t channels) const {
    std::vector<FitsKeyword> k = {
        {"TRVISREF", isReference ? "'true'" : "'false'", ""},
        {"TRVREF0", "'" + reference + "'", ""},
        {"TRVTGT0", "'" + frame + "'", ""},
        {"TRVWIDTH", "4096", ""},
        {"TRVHIGHT", "4096", ""},
        {"TRVRESIZ", "32", ""},
        {"TRVPSTFX", "'_n'", ""},
        {"TRVWSTR", "'_w'", ""},
    };
    // Three entries each, so channels must not exceed 3.
    const char* bias[] = {"0.0123", "0.0131", "0.0119"};
    const char* scale[] = {"1.02", "0.98", "1.01"};
    for (uint32_t c = 0; c < channels; ++c) {
      // Channel c gets TRVPLUSc and TRVSc, so a gray target has one pair and an RGB target has
      // three.
      k.push_back({"TRVPLUS" + std::to_string(c), bias[c], ""});
      k.push_back({"TRVS" + std::to_string(c), scale[c], ""});
    }
    return k;
  }

  // Converts one target into `name`.xnml and returns the file's digest.
  uint64_t Convert(const std::string& name, uint32_t w, uint32_t h, uint32_t channels, bool isReference,
                   const hostapp::XisfWriteOptions& options) {
    std::vector<float> pixels = Surface(w, h, channels);
    std::string target = tmp / ("lights/xnml_" + name + ".xisf");
    std::filesystem::create_directories(tmp / "lights");
    // Three channels are written as RGB; any other count is written as Gray.
    hostapp::WriteXisf(target, w, h, channels, channels == 3 ? hostapp::ColorSpace::RGB : hostapp::ColorSpace::Gray,
                       pixels.data(), Header(isReference, channels), options);
    std::string output = tmp / ("out/" + name + ".xnml");
    std::filesystem::create_directories(tmp / "out");
    // The explicit output path avoids generated names, so every case's digest is taken from a
    // known file.
    px::TRVXInstance instance(px::TheTRVXProcess);
    instance.targetItems.Mutable().push_back({px::String::UTF8ToUTF16(target), px::String::UTF8ToUTF16(output)});
    ConsoleCapture capture;
    EXPECT_TRUE(instance.ExecuteGlobal());
    // The console must report the write. Otherwise the digest below would be taken from a file
    // this run never wrote.
    EXPECT_NE(capture.Text().find("Writing output file"), std::string::npos) << capture.Text();
    // The output holds the reference and frame paths, which live under the temp directory.
    // Replacing that prefix with "<dir>" makes the digest independent of the directory's random
    // name.
    return Fnv1a(ReplaceAll(ReadFile(output), tmp.Path(), "<dir>"));
  }

  TempDir tmp;
  std::string reference, frame;
};

TEST_F(ConversionByteIdentity, OutputsAreTheBytesTheyWere) {
  // liblz4 is deterministic for a given version; these digests were taken
  // with the 1.9 series.
  if (LZ4_versionNumber() / 100 != 109) GTEST_SKIP() << "digests were taken with liblz4 1.9";
  hostapp::XisfWriteOptions plain;  // Float32, planar: read straight into the image
  hostapp::XisfWriteOptions uint16;
  uint16.sampleFormat = "UInt16";
  // The lz4 codec with byte shuffling.
  hostapp::XisfWriteOptions compressed;
  compressed.codec = "lz4";
  compressed.shuffle = true;
  const struct {
    const char* name;
    uint32_t w, h, channels;
    bool isReference;
    // A reference to the option objects above, which outlive the loop.
    const hostapp::XisfWriteOptions& options;
    uint64_t digest;
  } cases[] = {
      {"rgb", 1031, 517, 3, false, plain, 0xf5158e290a37b2dbull},
      {"gray_reference", 333, 222, 1, true, plain, 0x5278135bc7db48f2ull},
      {"gray_uint16", 200, 150, 1, false, uint16, 0x57ef3549532a8040ull},
      {"rgb_lz4", 300, 200, 3, false, compressed, 0x58584afb4ac19ca1ull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t digest = Convert(c.name, c.w, c.h, c.channels, c.isReference, c.options);
    EXPECT_EQ(digest, c.digest);
  }
}

}  // namespace
