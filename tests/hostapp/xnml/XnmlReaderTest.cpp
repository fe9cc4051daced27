/*
 * Checks the XNML reader from outside: ParseXnml turns document text into an XnmlDocument,
 * ReadXnmlFile does the same from a path, and DecodeBase64 and Unshuffle are tested on their own.
 * The helpers build their inputs without the reader's code. Base64 is a separate encoder,
 * CompressedChannel shuffles and LZ4-compresses samples, and Document wraps two ChannelData
 * strings into Scale and ZeroOffset elements of one geometry. Each refused input must raise
 * XnmlError, whose message is matched by substring or, where the wording matters, exactly.
 */
#include <gtest/gtest.h>

#include <lz4.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostapp/xnml/XnmlReader.h"
#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

// Uses the standard alphabet with '=' padding and is kept apart from the reader's decoder, so a
// round trip cannot pass through a shared mistake. Example: 4 bytes give one loop group at i = 0;
// then i + 1 == 4 leaves one byte, which gives two characters and '=='.
std::string Base64(const std::vector<uint8_t>& in) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    // Packs three bytes into 24 bits; each 6-bit slice, highest first, indexes the alphabet.
    uint32_t v = in[i] << 16 | in[i + 1] << 8 | in[i + 2];
    out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
  }
  // One leftover byte fills only the top 8 of 24 bits, so two characters carry it; two leftover
  // bytes need three characters and one '='.
  if (i + 1 == in.size()) {
    uint32_t v = in[i] << 16;
    out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    uint32_t v = in[i] << 16 | in[i + 1] << 8;
    out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
  }
  return out;
}

// Copies each float's in-memory bytes, four per sample in host byte order, so the tests compare
// exact bit patterns.
std::vector<uint8_t> Bytes(const std::vector<float>& f) {
  std::vector<uint8_t> b(f.size() * 4);
  std::memcpy(b.data(), f.data(), b.size());
  return b;
}

// A compressed ChannelData: shuffled by 4-byte items, one LZ4 subblock.
std::string CompressedChannel(const std::vector<float>& samples, long declaredSize = -1) {
  // Byte shuffle: byte j of item k goes to sh[j * m + k], so all first bytes come first, then all
  // second bytes. Two samples a and b become a0 b0 a1 b1 a2 b2 a3 b3; kOffsets gives m = 64.
  std::vector<uint8_t> raw = Bytes(samples), sh(raw.size());
  size_t m = raw.size() / 4;
  for (size_t j = 0; j < 4; ++j)
    for (size_t k = 0; k < m; ++k) sh[j * m + k] = raw[k * 4 + j];
  // The buffer is sized by LZ4_compressBound so compression cannot run short, then cut to the n
  // bytes actually written.
  std::vector<uint8_t> out(size_t(LZ4_compressBound(int(sh.size()))));
  int n = LZ4_compress_default(reinterpret_cast<const char*>(sh.data()), reinterpret_cast<char*>(out.data()),
                               int(sh.size()), int(out.size()));
  out.resize(size_t(n));
  // A negative declaredSize writes the true shuffled size; other values make the declared and real
  // sizes disagree.
  return "<ChannelData compression=\"LZ4+sh\">\n<Subblock uncompressedSize=\"" +
         std::to_string(declaredSize < 0 ? long(sh.size()) : declaredSize) + "\">" + Base64(out) +
         "</Subblock>\n</ChannelData>";
}

// Scale and ZeroOffset declare the same w x h one-channel Float32 geometry. The default extra
// holds one scale factor for that one channel, and an empty extra leaves the element out. The
// '&amp;' in the reference path checks entity decoding.
std::string Document(const std::string& scaleChannel, const std::string& offsetChannel,
                     const std::string& extra = "<RelativeScaleFactors>0.25</RelativeScaleFactors>",
                     int w = 8, int h = 8) {
  std::string geometry = "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                         "\" numberOfChannels=\"1\" sampleFormat=\"Float32\"";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xnml version=\"1.0\">\n"
         "<CreationTime>2026-12-09T17:45:03.250Z</CreationTime>\n"
         "<ReferenceImage>/r/ref &amp; co.xisf</ReferenceImage>\n<TargetImage>/r/t.xisf</TargetImage>\n"
         "<ReferenceGeometry width=\"16\" height=\"16\" numberOfChannels=\"1\"/>\n"
         "<LocalNormalization scale=\"16\" version=\"1\">\n<Scale " + geometry + ">" + scaleChannel +
         "</Scale>\n<ZeroOffset " + geometry + ">" + offsetChannel + "</ZeroOffset>\n</LocalNormalization>\n" +
         extra + "\n</xnml>\n";
}

std::string RawChannel(const std::vector<float>& samples) {
  return "<ChannelData>" + Base64(Bytes(samples)) + "</ChannelData>";
}

// 8 x 8 offsets: repetitive enough for LZ4 to pay off.
const std::vector<float> kOffsets = [] {
  std::vector<float> v(64);
  // Cycles through -0.5, -0.25, 0 and 0.25 as i % 4 runs 0..3, so each shuffled byte plane
  // repeats.
  for (size_t i = 0; i < v.size(); ++i) v[i] = float(i % 4) * 0.25f - 0.5f;
  return v;
}();
// 64 samples fill the default 8 x 8 geometry: 256 bytes.
const std::vector<float> kOnes(64, 1.0f);

TEST(XnmlReader, ReadsTheSmallUncompressedCase) {
  std::string ones = "<ChannelData>AACAPwAAgD8AAIA/AACAPw==</ChannelData>";
  // A 2 x 2 geometry needs 4 samples, and the assertions expect four 1.0f values; the empty extra
  // checks that RelativeScaleFactors is optional.
  XnmlDocument doc = ParseXnml(Document(ones, ones, "", 2, 2));
  EXPECT_EQ(doc.scale.width, 2u);
  EXPECT_EQ(doc.zeroOffset.channels[0], std::vector<float>(4, 1.0f));
  EXPECT_TRUE(doc.relativeScaleFactors.empty());
}

TEST(XnmlReader, ReadsRawAndCompressedChannelsBitExactly) {
  XnmlDocument doc = ParseXnml(Document(RawChannel(kOnes), CompressedChannel(kOffsets)));
  EXPECT_EQ(doc.referenceImage, "/r/ref & co.xisf");
  EXPECT_EQ(doc.normalizationScale, 16);
  ASSERT_EQ(doc.scale.channels.size(), 1u);
  EXPECT_EQ(doc.scale.channels[0], kOnes);
  EXPECT_FALSE(doc.scale.compressed[0]);
  EXPECT_TRUE(doc.zeroOffset.compressed[0]);
  // 256 bytes are all 64 floats, compared as bits rather than as float values.
  EXPECT_EQ(0, std::memcmp(doc.zeroOffset.channels[0].data(), kOffsets.data(), 256));
  EXPECT_EQ(doc.relativeScaleFactors, std::vector<double>{0.25});
}

TEST(XnmlReader, DamagedDocumentsSayWhatIsWrong) {
  std::string good = RawChannel(kOnes);
  // Worked sizes: 63 floats are 252 bytes against 8 * 8 * 4 = 256. A declared 200 is below the 256
  // bytes the subblock really holds, and 300 is above the channel's 256. '1,2' gives two factors
  // for one channel.
  struct Case {
    std::string text;
    std::string expected;  // part of the message
  } cases[] = {
      {"<xnml version=\"1.0\"><CreationTime>", "malformed XML"},
      {"<other/>", "not <xnml>"},
      {Document(RawChannel(std::vector<float>(63, 1.0f)), good), "252 bytes where the geometry needs 256"},
      {Document("<ChannelData>AACAPwAAgD8AAIA/AACAP*==</ChannelData>", good), "malformed Base64"},
      {Document(good, CompressedChannel(kOffsets, 200)), "does not decompress"},
      {Document(good, CompressedChannel(kOffsets, 300)), "exceeds the channel size"},
      {Document(good, "<ChannelData compression=\"zip\"/>"), "unknown compression"},
      {Document(good, good, "<RelativeScaleFactors>1,2</RelativeScaleFactors>"), "2 values for 1 channels"},
      {Document(good, good, "<RelativeScaleFactors>1,x</RelativeScaleFactors>"), "bad number"},
      {Document(good + good, good), "2 ChannelData elements for 1 channels"},
  };
  // ADD_FAILURE is non-fatal, so one accepted case does not hide the rest; an exception of another
  // type escapes and fails the test.
  for (const Case& c : cases) {
    try {
      ParseXnml(c.text);
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const XnmlError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(XnmlReader, Base64DecodesEveryLengthOfAnIndependentEncoding) {
  std::vector<uint8_t> data;
  for (size_t n = 0; n <= 64; ++n) {
    EXPECT_EQ(DecodeBase64(Base64(data)), data) << n;
    data.push_back(uint8_t(n * 37 + 11));
  }
  // Each bad input breaks a different rule: a length that is not a multiple of 4, '=' before data,
  // three pads, '=' inside the text, and a character outside the alphabet.
  for (const char* bad : {"A", "AB=C", "A===", "AAAA=AAA", "AA*A"}) EXPECT_THROW(DecodeBase64(bad), XnmlError) << bad;
}

TEST(XnmlReader, UnshuffleRestoresItemsAndTail) {
  // Ten bytes with item size 4 are two items plus a 2-byte tail. Plane j holds byte j of each
  // item, so item 0 is bytes 0, 2, 4, 6 (00 01 02 03) and item 1 is bytes 1, 3, 5, 7 (10 11 12
  // 13). The tail AA BB is copied unchanged.
  std::vector<uint8_t> shuffled = {0x00, 0x10, 0x01, 0x11, 0x02, 0x12, 0x03, 0x13, 0xAA, 0xBB};
  std::vector<uint8_t> expected = {0x00, 0x01, 0x02, 0x03, 0x10, 0x11, 0x12, 0x13, 0xAA, 0xBB};
  EXPECT_EQ(Unshuffle(shuffled, 4), expected);
}

// Declared sizes are checked against the data the file holds before anything
// is allocated: huge declared matrices give a clear error, never an
// allocation failure.
TEST(XnmlReader, HugeDeclaredMatricesAreRefusedBeforeAllocating) {
  // Each compressed subblock here really holds 256 bytes, and the need is w * h * 4: for example
  // 60000 * 60000 * 4 = 14400000000. For 2147483647 squared only the prefix is matched, which
  // leaves the printed product open. 255 * 1024 = 261120 exceeds the 256-byte 8 x 8 channel.
  std::string tiny = CompressedChannel(kOffsets);
  std::string good = RawChannel(kOnes);
  struct Case {
    int w, h;
    std::string scale, offset;
    std::string expected;  // part of the message
  } cases[] = {
      {60000, 60000, tiny, good, "subblocks hold 256 bytes where the geometry needs 14400000000"},
      {200000, 200000, tiny, good,
       "subblocks hold 256 bytes where the geometry needs 160000000000"},
      {2147483647, 2147483647, tiny, good, "subblocks hold 256 bytes where the geometry needs"},
      {200000, 200000, good, good, "256 bytes where the geometry needs 160000000000"},
      {200000, 200000, CompressedChannel(kOffsets, 160000000000L), good, "exceeds what"},
      {2147483647, 2147483647, CompressedChannel(kOnes, 9000000000000000000L), good,
       "exceeds what"},
      {8, 8, CompressedChannel(kOffsets, 255 * 1024), good, "exceeds the channel size"},
  };
  for (const Case& c : cases) {
    // Tags any failure in this iteration with its expected text.
    SCOPED_TRACE(c.expected);
    try {
      ParseXnml(Document(c.scale, c.offset, "", c.w, c.h));
      ADD_FAILURE() << "accepted";
    } catch (const XnmlError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// Only a regular file is read: a FIFO is refused without waiting for a
// writer, and a device without reading it to its (missing) end.
TEST(XnmlReader, ReadsOnlyRegularFiles) {
  // Three non-regular paths are tried: a FIFO, whose open for reading would block until a writer
  // appears; a character device with no end; and the directory itself. A regular file holding the
  // usual document must still read.
  trvx::test::TempDir tmp;
  std::string fifo = tmp / "pipe.xnml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), tmp.Path()}) {
    SCOPED_TRACE(path);
    try {
      ReadXnmlFile(path);
      ADD_FAILURE() << "accepted";
    } catch (const XnmlError& e) {
      EXPECT_STREQ(e.what(), "not a regular file");
    }
  }
  std::string good =
      tmp.Touch("good.xnml", Document(RawChannel(kOnes), CompressedChannel(kOffsets)));
  EXPECT_EQ(ReadXnmlFile(good).zeroOffset.channels.at(0).size(), 64u);
}

// Nesting is bounded: a hostile depth gives an error, not a stack overflow.
TEST(XnmlReader, DeepNestingIsRefused) {
  // The root is level 1 and the loops add depth - 1 nested <a> elements, so the nesting equals
  // depth. 65 is one past the limit.
  for (size_t depth : {size_t(65), size_t(1000000)}) {
    SCOPED_TRACE(depth);
    std::string text = "<xnml version=\"1.0\">";
    for (size_t i = 1; i < depth; ++i) text += "<a>";
    for (size_t i = 1; i < depth; ++i) text += "</a>";
    text += "</xnml>";
    try {
      ParseXnml(text);
      ADD_FAILURE() << "accepted";
    } catch (const XnmlError& e) {
      EXPECT_STREQ(e.what(), "elements nested more than 64 deep");
    }
  }
  // 64 levels are still read (and then found to lack the XNML elements).
  std::string text = "<xnml version=\"1.0\">";
  // The root plus 63 <a> levels is exactly 64, so parsing passes the depth check and fails later,
  // on the missing CreationTime.
  for (int i = 1; i < 64; ++i) text += "<a>";
  for (int i = 1; i < 64; ++i) text += "</a>";
  text += "</xnml>";
  try {
    ParseXnml(text);
    ADD_FAILURE() << "accepted";
  } catch (const XnmlError& e) {
    EXPECT_STREQ(e.what(), "missing element <CreationTime> in <xnml>");
  }
}

}  // namespace
}  // namespace hostapp
