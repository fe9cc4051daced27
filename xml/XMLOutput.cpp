#include "xml/XMLOutput.h"

namespace px {

XMLOutput::XMLOutput(Writer writer, size_t window) : writer_(std::move(writer)), window_(window) {
  // Room for a full window and the largest single append that overflows it
  // (an Extend() of one encoding chunk), so the buffer never regrows.
  buffer_.reserve(window + (size_t(1) << 17));
}

void XMLOutput::Reserve(size_t size) {
  if (writer_) return;
  buffer_.reserve(size);
}

void XMLOutput::Flush() {
  if (!writer_ || buffer_.empty()) return;
  writer_(buffer_.data(), buffer_.size());
  buffer_.clear();
}

}  // namespace px
