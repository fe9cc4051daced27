/*
 * Opens an XISF container from a file path or from bytes in memory, checks its preamble and XML
 * header at construction, and later decodes image pixels to floats on demand. Load reads the
 * 16-byte preamble and then the header whose length it gives. It parses every Image element and
 * checks the first image's data block through CheckedLayout, keeping that layout and any
 * header-held bytes for ReadPixels. Other images keep only their parsed elements and are laid out
 * and checked again on each ReadImagePixels call. DecodeBlock takes data from the header text or
 * from the source, decompresses it when needed and converts the samples to floats.
 */
#include "hostapp/xisf/XisfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <thread>

#include "hostapp/xisf/BinaryText.h"
#include "hostapp/xisf/ByteSource.h"
#include "hostapp/xisf/XisfCodec.h"
#include "hostapp/xisf/XisfHeader.h"
#include "hostapp/xisf/XisfLayout.h"
#include "hostapp/xisf/XisfSamples.h"

namespace hostapp {
namespace {

// The first 8 preamble bytes; Load compares them byte for byte.
constexpr char kSignature[] = "XISF0100";
constexpr uint64_t kPreambleSize = 16;  // signature, header length, reserved

std::string Number(uint64_t v) { return std::to_string(v); }

// Builds the value least significant byte first, whatever the host's byte order: e.g. bytes 00 10
// 00 00 give 4096.
uint32_t LittleEndian32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The data of an inline or embedded block, decoded from the header text.
std::vector<uint8_t> HeaderBlock(const xisf::ImageElement& image, const xisf::Location& location) {
  using Kind = xisf::Location::Kind;
  // Inline data sits in the Image element's own text and embedded data in its Data child.
  // Attachments are read from the file later, so they get an empty vector here.
  switch (location.kind) {
    case Kind::InlineBase64: return xisf::DecodeBase64(image.inlineText);
    case Kind::InlineHex: return xisf::DecodeHex(image.inlineText);
    case Kind::Embedded:
      if (!image.hasData) throw XisfError("embedded image data without a Data element");
      if (image.dataEncoding == "base64") return xisf::DecodeBase64(image.dataText);
      if (image.dataEncoding == "hex") return xisf::DecodeHex(image.dataText);
      throw XisfError("unknown Data encoding '" + image.dataEncoding + "'");
    case Kind::Attachment: break;
  }
  return {};
}

// Reads a large block in as many pieces as there are processors (up to 4),
// each on its own thread: the destination is usually fresh memory, and its
// first touch (a page fault per page) costs more than the copy, so pieces
// are faulted in side by side.
void ReadInParallel(const xisf::ByteSource& source, uint64_t offset, size_t size, uint8_t* out) {
  // Pieces are never smaller than 16 MiB, so blocks under 32 MiB are read in one call: e.g. 40 MiB
  // on 8 processors gives min(8, 4, 2) = 2 pieces.
  constexpr size_t kMinimumPiece = size_t(16) << 20;
  // hardware_concurrency may report 0; the max keeps at least one.
  const size_t processors = std::max(1u, std::thread::hardware_concurrency());
  const size_t pieces = std::min<size_t>({processors, 4, size / kMinimumPiece});
  if (pieces <= 1) {
    source.Read(offset, size, out);
    return;
  }
  // Piece length is rounded up to a multiple of 4096 bytes, so pieces start at 4096-byte offsets
  // into out. The min calls below clamp the trailing pieces, which can therefore be shorter or
  // empty.
  size_t step = (size / pieces + 4095) & ~size_t(4095);
  std::vector<std::thread> threads;
  // There is one slot per piece, so the threads never write the same slot.
  std::vector<std::exception_ptr> errors(pieces);
  // Pieces 1 and up run on new threads while this thread reads piece 0.
  for (size_t i = 1; i < pieces; ++i) {
    size_t at = std::min(size, i * step), n = std::min(size, at + step) - at;
    threads.emplace_back([&, i, at, n] {
      try {
        source.Read(offset + at, n, out + at);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    });
  }
  try {
    source.Read(offset, std::min(size, step), out);
  } catch (...) {
    errors[0] = std::current_exception();
  }
  // Every thread is joined before anything is rethrown, because the threads capture source, out
  // and errors by reference.
  for (std::thread& t : threads) t.join();
  // When several pieces fail, the failure of the lowest-numbered piece is the one rethrown.
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace

// Both constructors run Load, so a constructed reader has passed every header check.
XisfReader::XisfReader(const std::string& utf8Path) : source_(xisf::OpenFileSource(utf8Path)) {
  Load();
}

XisfReader::XisfReader(std::unique_ptr<xisf::ByteSource> source) : source_(std::move(source)) {
  Load();
}

XisfReader XisfReader::FromBytes(std::string bytes) {
  return XisfReader(xisf::MemorySource(std::move(bytes)));
}

XisfReader::XisfReader(XisfReader&&) noexcept = default;
XisfReader& XisfReader::operator=(XisfReader&&) noexcept = default;
XisfReader::~XisfReader() = default;

void XisfReader::Load() {
  const uint64_t fileSize = source_->Size();
  if (fileSize < kPreambleSize)
    throw XisfError("file too short for an XISF header (" + Number(fileSize) + " bytes)");
  uint8_t preamble[kPreambleSize];
  source_->Read(0, kPreambleSize, preamble);
  if (std::memcmp(preamble, kSignature, 8) != 0)
    throw XisfError("not an XISF file (bad signature)");
  // Bytes 8 to 11 of the preamble hold the header length; bytes 12 to 15 are not read.
  const uint64_t headerLength = LittleEndian32(preamble + 8);
  if (headerLength == 0) throw XisfError("the header length is zero");
  // Subtracting from fileSize cannot wrap here, since the earlier check leaves it at least 16.
  if (headerLength > fileSize - kPreambleSize)
    throw XisfError("header length " + Number(headerLength) + " exceeds the file size " +
                    Number(fileSize));

  std::string header(headerLength, '\0');
  source_->Read(kPreambleSize, header.size(), reinterpret_cast<uint8_t*>(header.data()));
  // Writers may pad the header with zeros up to the first attachment.
  while (!header.empty() && header.back() == '\0') header.pop_back();
  // Parsing covers the header with its trailing zero padding already trimmed.
  std::vector<xisf::ImageElement> elements = xisf::ParseHeader(header.data(), header.size());
  if (elements.empty()) throw XisfError("the file has no Image element");

  // Descriptions of all images are kept, but only the first image's layout is built and checked
  // now.
  for (const xisf::ImageElement& e : elements) images_.push_back(xisf::ParseImageInfo(e));
  keywords_ = elements.front().keywords;

  // This must run before the move on the next line, since it reads elements.front(). The first
  // image's inline or embedded bytes are decoded into headerBlock_ once here and reused by each
  // ReadPixels.
  first_ = std::make_unique<xisf::ImageLayout>(CheckedLayout(elements.front(), headerBlock_));
  elements_ = std::move(elements);
}

xisf::ImageLayout XisfReader::CheckedLayout(const xisf::ImageElement& element,
                                            std::vector<uint8_t>& headerBlock) const {
  const uint64_t fileSize = source_->Size();
  xisf::ImageLayout layout = xisf::ParseImageLayout(element);
  uint64_t blockSize = 0;
  if (layout.location.kind == xisf::Location::Kind::Attachment) {
    const xisf::Location& l = layout.location;
    // Two comparisons avoid forming position + size: e.g. a position of 2^64 - 8 with size 16
    // would wrap to 8 and pass a single sum test.
    if (l.position > fileSize || l.size > fileSize - l.position)
      throw XisfError("data block at " + Number(l.position) + "+" + Number(l.size) +
                      " lies outside the file (size " + Number(fileSize) + ")");
    blockSize = l.size;
  } else {
    headerBlock = HeaderBlock(element, layout.location);
    blockSize = headerBlock.size();
  }

  const std::string geometry = xisf::GeometryText(layout.info) + " of " + layout.info.sampleFormat +
                               " (" + Number(layout.byteSize) + " bytes)";
  // Uncompressed data must fill exactly the geometry's byte size. Compressed data must declare
  // that size as its uncompressed size, and its stored length is then checked against the
  // compression parameters.
  if (layout.compression.codec == xisf::Codec::None) {
    if (blockSize != layout.byteSize)
      throw XisfError("data block of " + Number(blockSize) + " bytes does not match the geometry " +
                      geometry);
  } else {
    if (layout.compression.uncompressedSize != layout.byteSize)
      throw XisfError("declared uncompressed size " + Number(layout.compression.uncompressedSize) +
                      " does not match the geometry " + geometry);
    xisf::CheckCompressedBlock(layout.compression, blockSize);
  }
  return layout;
}

void XisfReader::ReadImagePixels(size_t index, float* out) const {
  // Index 0 reuses the layout and header bytes checked at construction.
  if (index == 0) return ReadPixels(out);
  if (index >= elements_.size())
    throw XisfError("no image " + Number(index) + " (the file has " + Number(elements_.size()) +
                    ")");
  // Any other image is laid out and checked again on every call, into a local header block.
  std::vector<uint8_t> headerBlock;
  const xisf::ImageLayout layout = CheckedLayout(elements_[index], headerBlock);
  DecodeBlock(layout, headerBlock, out);
}

// Reads only members fixed at construction.
void XisfReader::ReadPixels(float* out) const { DecodeBlock(*first_, headerBlock_, out); }

void XisfReader::DecodeBlock(const xisf::ImageLayout& layout,
                             const std::vector<uint8_t>& headerBlock, float* out) const {
  std::vector<uint8_t> fileBlock;
  // Points at the header-held bytes by default; attachments switch it to fileBlock.
  const std::vector<uint8_t>* block = &headerBlock;
  if (layout.location.kind == xisf::Location::Kind::Attachment) {
    // Planar little-endian Float32 is already what the caller wants: read it
    // straight into place instead of through a second full-size buffer.
    if (std::endian::native == std::endian::little &&
        layout.compression.codec == xisf::Codec::None && layout.planar && !layout.bigEndian &&
        layout.info.sampleFormat == "Float32" && layout.location.size == layout.byteSize) {
      // The format, order, storage and exact-size tests together ensure the stored bytes already
      // are the float output.
      ReadInParallel(*source_, layout.location.position, layout.byteSize,
                     reinterpret_cast<uint8_t*>(out));
      return;
    }
    fileBlock.resize(layout.location.size);
    source_->Read(layout.location.position, fileBlock.size(), fileBlock.data());
    block = &fileBlock;
  }
  if (layout.compression.codec == xisf::Codec::None) {
    xisf::DecodeSamples(layout.info, layout.planar, layout.bigEndian, block->data(), out);
    return;
  }
  std::vector<uint8_t> raw = xisf::Decompress(layout.compression, block->data(), block->size());
  // Releases the stored block before sample decoding, so only the decompressed copy and out remain
  // held.
  fileBlock = {};
  xisf::DecodeSamples(layout.info, layout.planar, layout.bigEndian, raw.data(), out);
}

}  // namespace hostapp
