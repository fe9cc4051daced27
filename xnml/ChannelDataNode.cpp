/*
 * Builds a ChannelData element only when it is serialised: it takes the channel's subblocks from
 * the pipeline, or none when the pipeline is null. It fills a temporary element whose payloads
 * borrow the bytes, writes it, and drops it. AddSubblock is shared with the prebuilt document so
 * that both write the same text.
 */
#include "xnml/ChannelDataNode.h"

#include <memory>
#include <string>

#include "compression/Base64.h"
#include "xml/XMLElement.h"
#include "xml/XMLText.h"
#include "xnml/Base64Payload.h"
#include "xnml/ChannelPipeline.h"

namespace px {

ChannelDataNode::ChannelDataNode(ChannelPipeline* pipeline, size_t index, const void* samples, size_t size,
                                 const String& codecName)
    : XMLNode(XMLNodeType::Element),
      pipeline_(pipeline),
      index_(index),
      samples_(samples),
      size_(size),
      codecName_(codecName) {}

void AddSubblock(XMLElement& channel, uint64_t uncompressedSize,
                 std::unique_ptr<Base64Payload> payload) {
  // The new Subblock is owned by `channel` from here on; the Base64 text is escape-free, so it is
  // written directly.
  auto* e = new XMLElement(channel, "Subblock");
  e->SetAttribute("uncompressedSize", String(std::string_view(std::to_string(uncompressedSize))));
  e->AddChildNode(new XMLText(std::move(payload), true, false));
}

void ChannelDataNode::Serialize(XMLOutput& out, bool autoFormat, char indentChar, unsigned indentSize,
                                unsigned level) const {
  // The element as the document builder makes it, with payloads that
  // borrow the bytes instead of owning a copy.
  XMLElement channel("ChannelData");
  // Take() must see channels in order, so nodes must be serialised in document order. The views
  // stay valid until the next node's Take().
  const Compression::SubblockViews* subblocks = pipeline_ ? &pipeline_->Take(index_) : nullptr;
  // An empty list means compression did not pay off, so the raw samples are written.
  if (subblocks != nullptr && !subblocks->empty()) {
    channel.SetAttribute("compression", codecName_ + "+sh");
    for (const Compression::SubblockView& s : *subblocks)
      AddSubblock(channel, s.uncompressedSize, std::make_unique<Base64Payload>(s.data, s.size));
  } else {
    channel.AddChildNode(new XMLText(std::make_unique<Base64Payload>(samples_, size_), true, false));
  }
  channel.Serialize(out, autoFormat, indentChar, indentSize, level);
}

// Based on the uncompressed size, because the compressed size is unknown until Take().
size_t ChannelDataNode::SizeHint() const { return Base64Length(size_) + 64; }

}  // namespace px
