// Feeds arbitrary bytes to the XNML reader of `trvxnml inspect`: it must
// refuse them with an XnmlError or deliver a consistent document, without
// crashing, reading out of bounds, or allocating more than the input can
// justify (run with a malloc limit: declared sizes are checked against the
// data the input holds before anything is allocated for them).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hostapp/xnml/XnmlReader.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckMatrices(const hostapp::XnmlMatrices& m) {
  Require(m.channels.size() == m.compressed.size());
  for (const auto& channel : m.channels) Require(channel.size() == uint64_t(m.width) * m.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    hostapp::XnmlDocument doc =
        hostapp::ParseXnml(std::string(reinterpret_cast<const char*>(data), size));
    if (!doc.valid) return 0;
    CheckMatrices(doc.scale);
    CheckMatrices(doc.zeroOffset);
    Require(doc.scale.width >= 1 && doc.scale.height >= 1);
    Require(doc.scale.width == doc.zeroOffset.width && doc.scale.height == doc.zeroOffset.height);
    Require(doc.scale.channels.size() == doc.zeroOffset.channels.size());
    Require(int(doc.scale.channels.size()) == doc.referenceChannels);
    Require(doc.relativeScaleFactors.empty() ||
            doc.relativeScaleFactors.size() == doc.scale.channels.size());
  } catch (const hostapp::XnmlError&) {
  }
  return 0;
}
