// A ChannelData element of an XNML document that is being written to a
// file: its form (LZ4 subblocks or plain Base64 of the samples) is known
// only when the writer reaches it and takes the channel's compressed bytes
// from the pipeline. It writes exactly what a ChannelData element built
// beforehand from the same bytes would write.
#ifndef TRVX_XNML_CHANNELDATANODE_H
#define TRVX_XNML_CHANNELDATANODE_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/String.h"
#include "xml/XMLNode.h"

namespace px {

class Base64Payload;
class ChannelPipeline;
class XMLElement;

// Adds to the ChannelData element `channel` one Subblock element that holds
// `payload`. Both the document built beforehand and ChannelDataNode make
// their subblocks here, so the two write the same text.
void AddSubblock(XMLElement& channel, uint64_t uncompressedSize,
                 std::unique_ptr<Base64Payload> payload);

// Serialised once, by the thread that owns the pipeline.
class ChannelDataNode : public XMLNode {
 public:
  // Channel `index` of `pipeline`, whose uncompressed bytes are `samples`;
  // `pipeline` null: compression is off. `codecName` names the codec in the
  // "compression" attribute. REQUIRES: pipeline and samples outlive the
  // node.
  ChannelDataNode(ChannelPipeline* pipeline, size_t index, const void* samples, size_t size,
                  const String& codecName);

  // Throws what compressing the channel threw.
  void Serialize(XMLOutput& out, bool autoFormat, char indentChar, unsigned indentSize,
                 unsigned level) const override;
  size_t SizeHint() const override;

 private:
  ChannelPipeline* pipeline_;
  size_t index_;
  const void* samples_;
  size_t size_;
  String codecName_;
};

}  // namespace px

#endif
