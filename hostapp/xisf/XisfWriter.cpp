/*
 * Serialises one planar float image into the bytes of an XISF file. Samples are encoded to the
 * requested format and storage order and optionally compressed. They are then placed inline, in a
 * Data element, or as an attachment after the XML header. The header is built from the Image
 * element, escaped FITS keywords and a fixed Metadata block, then prefixed with the signature, its
 * length and a reserved word. For attachments the block's position must be written inside the
 * header it follows, so the header is rebuilt until that position stops changing.
 */
#include "hostapp/xisf/XisfWriter.h"


#include "hostapp/base/PendingFile.h"
#include "hostapp/base/TextCodec.h"
#include "hostapp/xisf/BinaryText.h"
#include "hostapp/xisf/XisfCodec.h"
#include "hostapp/xisf/XisfHeader.h"
#include "hostapp/xisf/XisfLayout.h"
#include "hostapp/xisf/XisfSamples.h"

namespace hostapp {
namespace {

// Attachment positions are rounded up to a multiple of this many bytes.
constexpr size_t kAlignment = 16;

// Attribute text for ISO 8859-1 bytes. Characters XML 1.0 cannot hold become
// "?"; tab, LF and CR are written as references so they survive attribute
// normalisation.
std::string Attribute(const std::string& latin1) {
  std::string out;
  // Conversion to UTF-8 comes first, so escaping and the control-byte test see UTF-8 bytes; every
  // byte of a multibyte sequence is 0x80 or above and passes unchanged.
  for (char c : Latin1ToUtf8(latin1)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      // Remaining control bytes below 0x20 are replaced: e.g. byte 0x01 becomes '?'.
      default: out.push_back(uint8_t(c) < 0x20 ? '?' : c);
    }
  }
  return out;
}

std::string ImageElementText(const XisfImageInfo& info, const XisfWriteOptions& options,
                             const xisf::Compression& compression, const std::string& location,
                             const std::string& inlineText, const std::string& embedded,
                             const std::vector<FitsKeyword>& keywords) {
  std::string s = "<Image geometry=\"" + xisf::GeometryText(info) + "\" sampleFormat=\"" + info.sampleFormat + "\"";
  // Float samples declare their range as 0 to 1.
  if (info.floatSample) s += " bounds=\"0:1\"";
  s += std::string(" colorSpace=\"") + (info.colorSpace == ColorSpace::RGB ? "RGB" : "Gray") + "\"";
  // Planar storage and little-endian order add no attribute; only the alternatives are written.
  if (options.normalStorage) s += " pixelStorage=\"Normal\"";
  if (options.bigEndian) s += " byteOrder=\"big\"";
  if (compression.codec != xisf::Codec::None) {
    s += " compression=\"" + xisf::CompressionAttribute(compression) + "\"";
    if (!compression.subblocks.empty()) s += " subblocks=\"" + xisf::SubblocksAttribute(compression) + "\"";
  }
  // The Image start tag closes here; inline text, keywords and the Data element all go inside it
  // as content.
  s += " location=\"" + location + "\">";
  s += inlineText;
  for (const FitsKeyword& k : keywords)
    s += "\n<FITSKeyword name=\"" + Attribute(k.name) + "\" value=\"" + Attribute(k.value) + "\" comment=\"" +
         Attribute(k.comment) + "\"/>";
  s += embedded;
  s += "\n</Image>";
  return s;
}

std::string Header(const std::string& image) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xisf version=\"1.0\" xmlns=\"") +
         xisf::kXisfNamespace + "\">\n" + image +
         "\n<Metadata>\n<Property id=\"XISF:CreatorApplication\" type=\"String\">TRVXnml stand-in host</Property>"
         "\n</Metadata>\n</xisf>\n";
}

// Least significant byte first, the order XisfReader's preamble decoding expects.
void AppendLE32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}

}  // namespace

std::string XisfBytes(uint32_t width, uint32_t height, uint32_t channels, ColorSpace cs, const float* planar,
                      const std::vector<FitsKeyword>& keywords, const XisfWriteOptions& options) {
  XisfImageInfo info;
  info.width = width, info.height = height, info.channels = channels, info.colorSpace = cs;
  info.sampleFormat = options.sampleFormat;
  // Fills bitsPerSample and floatSample from the format name; EncodeSamples and the shuffle item
  // size depend on them.
  if (!xisf::SampleFormatByName(info.sampleFormat, info.bitsPerSample, info.floatSample))
    throw XisfError("unknown sample format '" + info.sampleFormat + "'");
  if (width == 0 || height == 0 || channels == 0) throw XisfError("cannot write an empty image");
  if (cs == ColorSpace::RGB && channels < 3) throw XisfError("an RGB image needs 3 channels");

  // Samples are planar unless normal storage was asked for.
  std::vector<uint8_t> data = xisf::EncodeSamples(info, !options.normalStorage, options.bigEndian, planar);
  xisf::Compression compression;
  // An empty codec name leaves compression at its default and the encoded data untouched.
  if (!options.codec.empty()) {
    compression.codec = xisf::CodecByName(options.codec);
    compression.shuffled = options.shuffle;
    // Shuffling works on whole samples: e.g. 4 bytes for Float32 or 2 for UInt16.
    compression.itemSize = info.bitsPerSample / 8;
    data = xisf::Compress(compression, std::move(data), options.subblockSize);
  }

  using Where = XisfWriteOptions::Location;
  std::string inlineText, embedded, location;
  switch (options.location) {
    case Where::InlineBase64:
      location = "inline:base64";
      inlineText = xisf::EncodeBase64(data.data(), data.size());
      break;
    case Where::InlineHex:
      location = "inline:hex";
      inlineText = xisf::EncodeHex(data.data(), data.size());
      break;
    case Where::Embedded:
      location = "embedded";
      // Embedded data is always written as Base64.
      embedded = "\n<Data encoding=\"base64\">" + xisf::EncodeBase64(data.data(), data.size()) + "</Data>";
      break;
    // The attachment's location text needs the final header size, so it is built below.
    case Where::Attachment: break;
  }

  std::string header;
  uint64_t position = 0;
  if (options.location == Where::Attachment) {
    // The position is part of the header it follows: grow it until it stays put.
    for (uint64_t guess = 0;;) {
      location = "attachment:" + std::to_string(guess) + ":" + std::to_string(data.size());
      header = Header(ImageElementText(info, options, compression, location, "", "", keywords));
      // 16 is the preamble size; the rounding aligns the block start to kAlignment.
      position = (16 + header.size() + kAlignment - 1) / kAlignment * kAlignment;
      if (position == guess) break;
      guess = position;
    }
  } else {
    header = Header(ImageElementText(info, options, compression, location, inlineText, embedded, keywords));
  }

  std::string out = "XISF0100";
  // The header length goes in the preamble, followed by a reserved word of zero.
  AppendLE32(out, uint32_t(header.size()));
  AppendLE32(out, 0);
  out += header;
  if (options.location == Where::Attachment) {
    // Zero-fills from the end of the header to the aligned position, so the data starts exactly
    // where the location attribute says.
    out.resize(position, '\0');
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
  }
  return out;
}

void WriteXisf(const std::string& utf8Path, uint32_t width, uint32_t height, uint32_t channels, ColorSpace cs,
               const float* planar, const std::vector<FitsKeyword>& keywords, const XisfWriteOptions& options) {
  // The bytes are built before the file is touched, so format errors throw without writing
  // anything.
  const std::string bytes = XisfBytes(width, height, channels, cs, planar, keywords, options);
  try {
    WriteWholeFile(utf8Path, bytes);
  } catch (const FileWriteError& e) {
    throw XisfError("cannot write the file: " + e.Cause());
  }
}

}  // namespace hostapp
