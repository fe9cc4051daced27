/*
 * Parses XNML local-normalization documents: expat builds a small element tree, and ParseXnml
 * walks it into an XnmlDocument, checking each required element, attribute and number along the
 * way. Matrix data lives in ChannelData elements as Base64 text. It is either raw, or split into
 * LZ4 subblocks of byte-shuffled Float32 values. DecodeChannel bounds every declared size by the
 * text actually present before allocating for it. Documents marked invalid stop after the header
 * fields, with no matrices read. ReadXnmlFile reads a whole regular file and maps its errors to
 * XnmlError.
 */
#include "hostapp/xnml/XnmlReader.h"

#include <expat.h>
#include <lz4.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

#include "hostapp/base/RegularFile.h"
#include "hostapp/xisf/BinaryText.h"
#include "hostapp/xisf/XisfShuffle.h"
#include "hostapp/xisf/XisfTypes.h"

namespace hostapp {

namespace {

// A minimal element tree: enough to walk an XNML document.
struct Node {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  // Each node owns its children; parent is a non-owning back pointer, used while building to
  // return to the enclosing element.
  std::vector<std::unique_ptr<Node>> children;
  Node* parent = nullptr;

  // Returns the first child with that name; later ones with the same name are not reachable
  // through it.
  const Node* Child(const std::string& n) const {
    for (auto& c : children)
      if (c->name == n) return c.get();
    return nullptr;
  }
  // The error names both the missing child and its parent element.
  const Node& Required(const std::string& n) const {
    const Node* c = Child(n);
    if (c == nullptr) throw XnmlError("missing element <" + n + "> in <" + name + ">");
    return *c;
  }
  const std::string& Attribute(const std::string& a) const {
    auto it = attributes.find(a);
    if (it == attributes.end()) throw XnmlError("<" + name + "> has no attribute '" + a + "'");
    return it->second;
  }
};

// An XNML document nests five deep. The tree is freed recursively, so a
// hostile nesting depth would exhaust the stack: deeper elements stop the
// parse.
constexpr int kMaxDepth = 64;

// Expat callback state: current is the innermost open node, and root owns the whole tree.
struct TreeBuilder {
  std::unique_ptr<Node> root;
  Node* current = nullptr;
  XML_Parser parser = nullptr;
  int depth = 0;  // open elements, those beyond kMaxDepth included
  bool tooDeep = false;

  static void Start(void* data, const XML_Char* name, const XML_Char** attrs) {
    auto* self = static_cast<TreeBuilder*>(data);
    // Counting goes on past the limit, so End can tell which closing tags belong to elements that
    // were never built.
    if (++self->depth > kMaxDepth) {
      self->tooDeep = true;
      // XML_FALSE asks expat to abort, so XML_Parse returns an error that ParseTree reports as
      // excessive nesting.
      XML_StopParser(self->parser, XML_FALSE);
      return;
    }
    auto node = std::make_unique<Node>();
    node->name = name;
    // Expat passes the attributes as a null-terminated array of alternating names and values.
    for (int i = 0; attrs[i] != nullptr; i += 2) node->attributes[attrs[i]] = attrs[i + 1];
    Node* raw = node.get();
    // The first element becomes root; every later one is appended to the innermost open node.
    if (self->current == nullptr) {
      self->root = std::move(node);
    } else {
      raw->parent = self->current;
      self->current->children.push_back(std::move(node));
    }
    self->current = raw;
  }
  static void End(void* data, const XML_Char*) {
    auto* self = static_cast<TreeBuilder*>(data);
    // The post-decrement compares the depth of the element being closed. Elements past kMaxDepth
    // were never pushed, so current must not move for them.
    if (self->depth-- > kMaxDepth) return;
    self->current = self->current->parent;
  }
  static void Text(void* data, const XML_Char* s, int len) {
    auto* self = static_cast<TreeBuilder*>(data);
    // Text outside any element is dropped. Text from several callbacks, including text around
    // child elements, is concatenated into one string.
    if (self->current != nullptr) self->current->text.append(s, size_t(len));
  }
};

std::unique_ptr<Node> ParseTree(const std::string& text) {
  TreeBuilder builder;
  // The deleter frees the parser on every exit, including the throws below.
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                  &XML_ParserFree);
  builder.parser = parser.get();
  XML_SetUserData(parser.get(), &builder);
  XML_SetElementHandler(parser.get(), &TreeBuilder::Start, &TreeBuilder::End);
  XML_SetCharacterDataHandler(parser.get(), &TreeBuilder::Text);
  // Feed in pieces: expat takes an int length.
  const size_t piece = size_t(1) << 30;
  // The pos == 0 term gives empty text one final XML_Parse call, so expat reports the error
  // instead of the loop being skipped.
  for (size_t pos = 0; pos < text.size() || pos == 0; pos += piece) {
    size_t n = std::min(piece, text.size() - pos);
    bool last = pos + n >= text.size();
    if (XML_Parse(parser.get(), text.data() + pos, int(n), last) == XML_STATUS_ERROR) {
      // tooDeep is checked first, so the abort raised by Start is reported as nesting and not as
      // malformed XML.
      if (builder.tooDeep)
        throw XnmlError("elements nested more than " + std::to_string(kMaxDepth) + " deep");
      std::ostringstream msg;
      msg << "malformed XML at line " << XML_GetCurrentLineNumber(parser.get()) << ": "
          << XML_ErrorString(XML_GetErrorCode(parser.get()));
      throw XnmlError(msg.str());
    }
    if (last) break;
  }
  if (!builder.root) throw XnmlError("empty document");
  return std::move(builder.root);
}

int ParseInt(const std::string& s, const std::string& what) {
  // errno is cleared first, because strtol only sets it on overflow.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // Empty input is rejected explicitly, because strtol then leaves end at the terminator. The
  // range test matters where long is wider than 32 bits: e.g. 3000000000 fits a long but not an
  // int.
  if (s.empty() || *end != '\0' || errno == ERANGE || v < -2147483648L || v > 2147483647L)
    throw XnmlError(what + " is not an integer: '" + s + "'");
  return int(v);
}

uint64_t ParseSize(const std::string& s, const std::string& what) {
  errno = 0;
  char* end = nullptr;
  // A leading minus is refused because strtoull accepts "-1" and returns the largest value.
  if (s.empty() || s[0] == '-') throw XnmlError(what + " is not a size: '" + s + "'");
  unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) throw XnmlError(what + " is not a size: '" + s + "'");
  return v;
}

// Splits on commas without trimming. Empty input gives an empty list, while an empty item, as in
// "1,,2" or a trailing comma, throws. Example: "0.5,2" gives {0.5, 2}.
std::vector<double> ParseNumberList(const std::string& s, const std::string& what) {
  std::vector<double> values;
  if (s.empty()) return values;
  size_t pos = 0;
  for (;;) {
    size_t comma = s.find(',', pos);
    std::string item = s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    char* end = nullptr;
    double v = std::strtod(item.c_str(), &end);
    if (item.empty() || *end != '\0') throw XnmlError(what + " holds a bad number: '" + item + "'");
    values.push_back(v);
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return values;
}

// The most bytes LZ4 can produce from one byte of a block (a run of 255s
// extending a match length).
constexpr uint64_t kMaxLZ4Expansion = 255;

// Returns exactly expectedBytes bytes of channel data in stored sample order. It sets compressed
// to whether the ChannelData has a compression attribute.
std::vector<uint8_t> DecodeChannel(const Node& channel, size_t expectedBytes, bool& compressed,
                                   const std::string& where) {
  auto c = channel.attributes.find("compression");
  compressed = c != channel.attributes.end();
  if (!compressed) {
    std::vector<uint8_t> raw = DecodeBase64(channel.text);
    if (raw.size() != expectedBytes)
      throw XnmlError(where + ": " + std::to_string(raw.size()) + " bytes where the geometry needs " +
                      std::to_string(expectedBytes));
    return raw;
  }
  // LZ4+sh is the only compression accepted.
  if (c->second != "LZ4+sh") throw XnmlError(where + ": unknown compression '" + c->second + "'");
  // Declared sizes are checked against the data the file holds before
  // anything is allocated for them: a subblock's Base64 text bounds its
  // stored bytes, and LZ4 expands a stored byte to at most 255 bytes.
  std::vector<uint64_t> sizes;
  // declared never exceeds expectedBytes, so the subtraction in the size check below cannot wrap.
  uint64_t declared = 0;
  for (auto& sub : channel.children) {
    if (sub->name != "Subblock") throw XnmlError(where + ": unexpected <" + sub->name + ">");
    std::string label = where + " subblock " + std::to_string(sizes.size());
    uint64_t size = ParseSize(sub->Attribute("uncompressedSize"), label + " uncompressedSize");
    if (size > expectedBytes - declared)
      throw XnmlError(label + ": uncompressedSize " + std::to_string(size) + " exceeds the channel size");
    // This is an upper bound on the bytes the Base64 text decodes to: 4 characters give at most 3
    // bytes, plus 3 for a partial group. Example: 8 characters give 9, so an uncompressedSize up
    // to 2549 passes (2549 / 255 = 9) and 2550 is refused.
    uint64_t storable = uint64_t(sub->text.size()) / 4 * 3 + 3;
    if (size / kMaxLZ4Expansion > storable)
      throw XnmlError(label + ": uncompressedSize " + std::to_string(size) + " exceeds what " +
                      std::to_string(sub->text.size()) + " characters of Base64 text can hold");
    sizes.push_back(size);
    declared += size;
  }
  std::vector<uint8_t> shuffled;
  // Only the validated total is reserved, so a declared size the text cannot back never drives an
  // allocation.
  shuffled.reserve(declared);
  size_t index = 0;
  for (auto& sub : channel.children) {
    // sizes was filled in the same child order, so index lines up with the first pass.
    uint64_t size = sizes[index];
    std::string label = where + " subblock " + std::to_string(index++);
    std::vector<uint8_t> stored = DecodeBase64(sub->text);
    if (stored.size() > size)
      throw XnmlError(label + ": " + std::to_string(stored.size()) + " stored bytes exceed uncompressedSize " +
                      std::to_string(size));
    size_t at = shuffled.size();
    shuffled.resize(at + size);
    // A subblock whose stored length equals its declared size is taken as uncompressed and copied
    // as is.
    if (stored.size() == size) {
      std::memcpy(shuffled.data() + at, stored.data(), size);
    } else {
      // LZ4_decompress_safe writes no more than the capacity given. Any result other than exactly
      // size means the stream was short or corrupt.
      int n = LZ4_decompress_safe(reinterpret_cast<const char*>(stored.data()),
                                  reinterpret_cast<char*>(shuffled.data() + at), int(stored.size()),
                                  int(size));
      if (n < 0 || uint64_t(n) != size)
        throw XnmlError(label + ": LZ4 data does not decompress to " + std::to_string(size) + " bytes");
    }
  }
  // A compressed channel must have at least one subblock.
  if (index == 0) throw XnmlError(where + ": compressed channel without subblocks");
  // Catches subblocks whose sizes add up to less than the geometry needs; larger totals were
  // refused in the first pass.
  if (shuffled.size() != expectedBytes)
    throw XnmlError(where + ": subblocks hold " + std::to_string(shuffled.size()) +
                    " bytes where the geometry needs " + std::to_string(expectedBytes));
  // An item size of 4 undoes the byte shuffle of Float32 samples.
  return Unshuffle(shuffled, 4);
}

XnmlMatrices ReadMatrices(const Node& node) {
  XnmlMatrices m;
  int w = ParseInt(node.Attribute("width"), node.name + " width");
  int h = ParseInt(node.Attribute("height"), node.name + " height");
  int n = ParseInt(node.Attribute("numberOfChannels"), node.name + " numberOfChannels");
  if (node.Attribute("sampleFormat") != "Float32")
    throw XnmlError(node.name + ": unsupported sampleFormat '" + node.Attribute("sampleFormat") + "'");
  if (w < 1 || h < 1 || n < 1) throw XnmlError(node.name + ": empty geometry");
  m.width = uint32_t(w);
  m.height = uint32_t(h);
  // The product is computed in size_t so it cannot overflow int; each Float32 sample takes 4
  // bytes.
  size_t bytes = size_t(w) * size_t(h) * 4;
  for (auto& child : node.children) {
    if (child->name != "ChannelData") throw XnmlError(node.name + ": unexpected <" + child->name + ">");
    std::string where = node.name + " channel " + std::to_string(m.channels.size());
    bool compressed = false;
    std::vector<uint8_t> raw = DecodeChannel(*child, bytes, compressed, where);
    std::vector<float> samples(size_t(w) * size_t(h));
    // DecodeChannel guarantees raw holds exactly bytes bytes; they are reinterpreted as floats in
    // the host's byte order.
    std::memcpy(samples.data(), raw.data(), bytes);
    m.channels.push_back(std::move(samples));
    m.compressed.push_back(compressed);
  }
  // The count is compared only after every ChannelData has been decoded, so a bad channel is
  // reported before a count mismatch.
  if (m.channels.size() != size_t(n))
    throw XnmlError(node.name + ": " + std::to_string(m.channels.size()) + " ChannelData elements for " +
                    std::to_string(n) + " channels");
  return m;
}

}  // namespace

// Reports Base64 failures as XnmlError, so callers of this file only need to handle one error
// type.
std::vector<uint8_t> DecodeBase64(const std::string& text) {
  try {
    return xisf::DecodeBase64(text);
  } catch (const XisfError& e) {
    throw XnmlError(std::string("malformed Base64 text: ") + e.what());
  }
}

std::vector<uint8_t> Unshuffle(const std::vector<uint8_t>& shuffled, size_t itemSize) {
  // Works on a copy, so the caller's input stays unchanged.
  std::vector<uint8_t> out = shuffled;
  xisf::Unshuffle(out.data(), out.size(), itemSize);
  return out;
}

XnmlDocument ParseXnml(const std::string& text) {
  std::unique_ptr<Node> root = ParseTree(text);
  if (root->name != "xnml") throw XnmlError("root element is <" + root->name + ">, not <xnml>");
  if (root->Attribute("version") != "1.0")
    throw XnmlError("unsupported XNML version '" + root->Attribute("version") + "'");
  XnmlDocument doc;
  auto valid = root->attributes.find("valid");
  // A document is valid unless it carries valid="false" exactly; no attribute, or any other value,
  // counts as valid.
  doc.valid = valid == root->attributes.end() || valid->second != "false";
  doc.creationTime = root->Required("CreationTime").text;
  doc.referenceImage = root->Required("ReferenceImage").text;
  doc.targetImage = root->Required("TargetImage").text;
  const Node& geometry = root->Required("ReferenceGeometry");
  doc.referenceWidth = ParseInt(geometry.Attribute("width"), "ReferenceGeometry width");
  doc.referenceHeight = ParseInt(geometry.Attribute("height"), "ReferenceGeometry height");
  doc.referenceChannels = ParseInt(geometry.Attribute("numberOfChannels"), "ReferenceGeometry numberOfChannels");
  const Node& ln = root->Required("LocalNormalization");
  doc.normalizationScale = ParseInt(ln.Attribute("scale"), "LocalNormalization scale");
  doc.version = ParseInt(ln.Attribute("version"), "LocalNormalization version");
  // Invalid documents end here, with the header fields set and no matrices read.
  if (!doc.valid) return doc;
  doc.scale = ReadMatrices(ln.Required("Scale"));
  doc.zeroOffset = ReadMatrices(ln.Required("ZeroOffset"));
  if (doc.scale.width != doc.zeroOffset.width || doc.scale.height != doc.zeroOffset.height ||
      doc.scale.channels.size() != doc.zeroOffset.channels.size())
    throw XnmlError("Scale and ZeroOffset matrices differ in geometry");
  if (int(doc.scale.channels.size()) != doc.referenceChannels)
    throw XnmlError("ReferenceGeometry numberOfChannels disagrees with the matrices");
  // The matrices may be smaller than the reference image but never larger.
  if (int(doc.scale.width) > doc.referenceWidth || int(doc.scale.height) > doc.referenceHeight)
    throw XnmlError("matrices are larger than the reference geometry");
  if (doc.normalizationScale < 16) throw XnmlError("normalization scale below 16");
  // Bias and GlobalNormalization are optional; when GlobalNormalization is present, all three of
  // its children are required.
  if (const Node* bias = ln.Child("Bias")) doc.bias = ParseNumberList(bias->text, "Bias");
  if (const Node* g = root->Child("GlobalNormalization")) {
    doc.globalScale = ParseNumberList(g->Required("Scale").text, "GlobalNormalization Scale");
    doc.globalReferenceLocation = ParseNumberList(g->Required("ReferenceLocation").text, "ReferenceLocation");
    doc.globalTargetLocation = ParseNumberList(g->Required("TargetLocation").text, "TargetLocation");
  }
  if (const Node* r = root->Child("RelativeScaleFactors")) {
    doc.relativeScaleFactors = ParseNumberList(r->text, "RelativeScaleFactors");
    // When relative scale factors are present, there must be one per matrix channel.
    if (doc.relativeScaleFactors.size() != doc.scale.channels.size())
      throw XnmlError("RelativeScaleFactors has " + std::to_string(doc.relativeScaleFactors.size()) +
                      " values for " + std::to_string(doc.scale.channels.size()) + " channels");
  }
  return doc;
}

XnmlDocument ReadXnmlFile(const std::string& path) {
  std::string text;
  try {
    // The maximum limit means the whole file is read, whatever its size.
    text = ReadRegularFile(path, std::numeric_limits<uint64_t>::max());
  } catch (const RegularFileError& e) {
    using Kind = RegularFileError::Kind;
    if (e.kind == Kind::Open) throw XnmlError(std::string("cannot open: ") + e.what());
    if (e.kind == Kind::Read) throw XnmlError(std::string("read error: ") + e.what());
    // Every other error kind is reported as not a regular file.
    throw XnmlError("not a regular file");
  }
  return ParseXnml(text);
}

}  // namespace hostapp
