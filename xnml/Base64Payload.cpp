#include "xnml/Base64Payload.h"

#include <cstdint>

#include "compression/Base64.h"

namespace px {

Base64Payload::Base64Payload(ByteArray bytes) : bytes_(std::move(bytes)), data_(bytes_.Data()), size_(bytes_.Size()) {}

Base64Payload::Base64Payload(const Image& image, int channel)
    : image_(image),
      data_(static_cast<const Image&>(image_).PixelData(channel)),
      size_(image_.NumberOfPixels() * sizeof(float)) {}

Base64Payload::Base64Payload(const void* data, size_t size) : data_(data), size_(size) {}

void Base64Payload::Generate(XMLOutput& out) const {
  // Pieces of a multiple of 3 bytes, so that only the last one is padded;
  // small enough for the text to stay in cache until it is written.
  constexpr size_t kPiece = 3 * 16384;
  const auto* in = static_cast<const uint8_t*>(data_);
  for (size_t done = 0; done < size_;) {
    size_t n = size_ - done < kPiece ? size_ - done : kPiece;
    out.Commit(EncodeBase64(out.Extend(Base64Length(n)), in + done, n));
    done += n;
  }
}

size_t Base64Payload::Length() const { return Base64Length(size_); }

}  // namespace px
