// Whole XNML files, byte for byte, under a fixed clock: each case's file
// must hash to the digest its bytes had when the writer was first made
// streaming, and must equal the text of the document Serialize() builds.
#include <gtest/gtest.h>
#include <lz4.h>
#include <unistd.h>

#include <cstdint>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "file/File.h"
#include "file/FileFaults.h"
#include "tests/support/TempDir.h"
#include "xml/XMLDocument.h"
#include "xnml/LocalNormalizationData.h"
#include "xnml/TimePoint.h"

namespace px {
namespace {

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Deterministic samples without library maths: a smooth surface plus a
// little noise from a xorshift generator, or raw random bits.
struct Samples {
  uint32_t state;
  uint32_t Next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  }
  void Surface(Image& image, int channel, float base) {
    float* p = image.PixelData(channel);
    const int w = image.Width(), h = image.Height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float u = float(x) / float(w), v = float(y) / float(h);
        float noise = float(Next() >> 8) * (1.0f / 16777216.0f) - 0.5f;
        p[size_t(y) * w + x] = base + 0.003f * u - 0.002f * v + 0.004f * u * v + 4e-4f * noise;
      }
  }
  void Bits(Image& image, int channel) {
    float* p = image.PixelData(channel);
    for (size_t i = 0; i < image.NumberOfPixels(); ++i) {
      uint32_t b = Next();
      std::memcpy(p + i, &b, 4);
    }
  }
};

Image Blank(int w, int h, int channels) {
  Image image;
  image.AllocateData(w, h, channels, channels == 3 ? ColorSpace::RGB : ColorSpace::Gray);
  return image;
}

// A non-reference RGB frame as the engine builds it: constant scales and
// noisy offset surfaces; channels of about 4 MB.
LocalNormalizationData RGBFrame() {
  Image scale = Blank(1100, 900, 3), offset = Blank(1100, 900, 3);
  Samples s{2463534242u};
  const float factors[] = {1 / 1.02f, 1 / 0.98f, 1 / 1.01f};
  for (int k = 0; k < 3; ++k) {
    scale.Fill(factors[k], Rect{0, 0, 1100, 900}, k, k);
    s.Surface(offset, k, 0.01f * float(k + 1));
  }
  LocalNormalizationData d;
  d.SetReferenceFilePath(u"/data/r\u00E9f & co's.xisf");
  d.SetTargetFilePath("/data/<frame>.xisf");
  d.SetNormalizationScale(16);
  d.SetReferenceDimensions(4096, 4096);
  d.SetLocalNormalizationParameters(scale, offset, DVector());
  d.SetRelativeScaleFactors(DVector{1 / 1.02, 1 / 0.98, 1 / 1.01});
  return d;
}

// A grayscale reference frame: scale 1, offsets as read.
LocalNormalizationData GrayReference() {
  Image scale = Blank(257, 131, 1), offset = Blank(257, 131, 1);
  scale.Fill(1.0f);
  Samples{99u}.Surface(offset, 0, 0.02f);
  LocalNormalizationData d;
  d.SetReferenceFilePath("/data/reference.xisf");
  d.SetTargetFilePath("/data/reference.xisf");
  d.SetNormalizationScale(64);
  d.SetReferenceDimensions(257, 131);
  d.SetLocalNormalizationParameters(scale, offset, DVector());
  d.SetRelativeScaleFactors(DVector{0.5});
  return d;
}

// Every payload form in one document: random bits (stored plain), zeros and
// a surface (compressed), channels whose byte counts leave one or two bytes
// for the last Base64 group, a bias and global normalization values.
LocalNormalizationData MixedPayloads(int w, int h) {
  Image scale = Blank(w, h, 3), offset = Blank(w, h, 3);
  Samples s{7u};
  s.Bits(scale, 0);
  scale.Fill(0.0f, Rect{0, 0, w, h}, 1, 1);
  s.Surface(scale, 2, 0.5f);
  s.Surface(offset, 0, -0.25f);
  s.Bits(offset, 1);
  offset.Fill(3.0f, Rect{0, 0, w, h}, 2, 2);
  LocalNormalizationData d;
  d.SetReferenceFilePath("/r.xisf");
  d.SetTargetFilePath("/t.xisf");
  d.SetNormalizationScale(16);
  d.SetReferenceDimensions(1000, 1000);
  d.SetFormatVersion(2);
  d.SetLocalNormalizationParameters(scale, offset, DVector{0.1, -0.2, 1e-30});
  d.SetGlobalNormalizationParameters(DVector{1, 2, 3}, DVector{4, 5, 6}, DVector{7, 8, 1.0 / 3});
  d.SetRelativeScaleFactors(DVector{1, 0.5, 0.25});
  return d;
}

LocalNormalizationData Uncompressed() {
  LocalNormalizationData d = MixedPayloads(64, 48);
  d.EnableCompression(false);
  return d;
}

LocalNormalizationData MarkedInvalid() {
  LocalNormalizationData d = GrayReference();
  d.MarkInvalid();
  return d;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class XNMLByteIdentity : public ::testing::Test {
 protected:
  void SetUp() override { TimePoint::FixClock(TimePoint(2026, 12, 9, 17, 45, 3.25)); }
  void TearDown() override { TimePoint::ReleaseClock(); }
  trvx::test::TempDir tmp;
};

TEST_F(XNMLByteIdentity, FilesAreTheBytesTheyWere) {
  // liblz4 is deterministic for a given version; these digests were taken
  // with the 1.9 series.
  if (LZ4_versionNumber() / 100 != 109) GTEST_SKIP() << "digests were taken with liblz4 1.9";
  const struct {
    const char* name;
    std::function<LocalNormalizationData()> make;
    uint64_t digest;
  } cases[] = {
      {"rgb frame", RGBFrame, 0x54972770d4a35f90ull},
      {"gray reference", GrayReference, 0x170be391f56da910ull},
      {"mixed 35x5", [] { return MixedPayloads(35, 5); }, 0xef80585282063f4full},
      {"mixed 7x5", [] { return MixedPayloads(7, 5); }, 0xbc7db6708e437ddeull},
      {"mixed 2x2", [] { return MixedPayloads(2, 2); }, 0x473856d434056022ull},
      {"uncompressed", Uncompressed, 0xbcbf733bd216f268ull},
      {"marked invalid", MarkedInvalid, 0x2c8b0403222ad22dull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = tmp / "out.xnml";
    c.make().SerializeToFile(String::UTF8ToUTF16(path));
    std::string bytes = ReadFile(path);
    EXPECT_EQ(Fnv1a(bytes), c.digest);

    auto doc = c.make().Serialize();
    doc->SetAutoFormatting(true);
    EXPECT_TRUE(doc->Serialize().Str() == bytes) << "the file differs from the document";
  }
}

// The file is written while it is produced, in windows: a write that fails
// after some windows went out must still leave the file at the path as it
// was, and nothing beside it.
TEST_F(XNMLByteIdentity, AWriteFailingMidwayLeavesThePreviousFile) {
  std::string path = tmp / "out.xnml";
  std::ofstream(path, std::ios::binary) << "previous content";
  FileFaults::Arm(FileWriteStep::Write, EIO, 3);
  EXPECT_THROW(RGBFrame().SerializeToFile(String::UTF8ToUTF16(path)), File::Error);
  FileFaults::Disarm();
  EXPECT_EQ(ReadFile(path), "previous content");
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(tmp.Path())) entries += e.exists();
  EXPECT_EQ(entries, 1u);
}

}  // namespace
}  // namespace px
