/*
 * Parses an XISF header's XML with expat in namespace mode. It collects one ImageElement per XISF
 * Image directly under the root xisf element: the image's attributes, its FITSKeyword children,
 * any Data child with its encoding and text, and the image's own character data. A stack of
 * Context values records where each open element sits, so only these exact nesting positions are
 * read; everything else is pushed as Other and ignored. Handlers report problems through Fail,
 * which keeps the first message and stops the parser, and ParseHeader throws that message ahead of
 * expat's own error.
 */
#include "hostapp/xisf/XisfHeader.h"

#include <expat.h>

#include <climits>
#include <cstring>

#include "hostapp/xisf/KeywordField.h"

namespace hostapp::xisf {
namespace {

constexpr char kSeparator = '|';

enum class Context { Other, Root, Image, Data };

struct ParseState {
  XML_Parser parser = nullptr;
  std::vector<ImageElement> images;
  std::vector<Context> stack;
  std::string error;  // set when a handler stops the parser
};

// Element names arrive as "namespace|local"; elements outside the XISF
// namespace have no separator or another namespace.
bool IsXisf(const XML_Char* name, const char* local) {
  const size_t ns = sizeof(kXisfNamespace) - 1;
  // The separator must follow the prefix directly, so a namespace that merely begins with the XISF
  // one does not match.
  return std::strncmp(name, kXisfNamespace, ns) == 0 && name[ns] == kSeparator &&
         std::strcmp(name + ns + 1, local) == 0;
}

void Fail(ParseState& state, std::string message) {
  // Only the first message is kept. A stopped parse returns an error from XML_Parse, which
  // ParseHeader turns into this message.
  if (state.error.empty()) state.error = std::move(message);
  XML_StopParser(state.parser, XML_FALSE);
}

void StoreImageAttribute(ImageElement& image, const char* name, const char* value) {
  struct Field {
    const char* name;
    std::string ImageElement::*member;
  };
  static const Field kFields[] = {
      {"geometry", &ImageElement::geometry},     {"sampleFormat", &ImageElement::sampleFormat},
      {"colorSpace", &ImageElement::colorSpace}, {"pixelStorage", &ImageElement::pixelStorage},
      {"byteOrder", &ImageElement::byteOrder},   {"location", &ImageElement::location},
      {"compression", &ImageElement::compression}, {"subblocks", &ImageElement::subblocks},
  };
  for (const Field& f : kFields)
    if (std::strcmp(name, f.name) == 0) image.*f.member = value;
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
  auto& state = *static_cast<ParseState*>(data);
  Context parent = state.stack.empty() ? Context::Other : state.stack.back();
  Context context = Context::Other;
  if (state.stack.empty()) {
    // Returns without pushing; the parser is stopped, so no further handlers matter.
    if (!IsXisf(name, "xisf")) return Fail(state, "the header's root element is not <xisf> in the XISF namespace");
    context = Context::Root;
  } else if (parent == Context::Root && IsXisf(name, "Image")) {
    state.images.emplace_back();
    // atts holds name/value pairs and ends with a null name. Unknown attributes are skipped.
    for (size_t i = 0; atts[i] != nullptr; i += 2) StoreImageAttribute(state.images.back(), atts[i], atts[i + 1]);
    context = Context::Image;
  } else if (parent == Context::Image && IsXisf(name, "FITSKeyword")) {
    // The keyword keeps context Other, so its children and text are ignored. An attribute that is
    // missing leaves its field empty.
    FitsKeyword k;
    for (size_t i = 0; atts[i] != nullptr; i += 2) {
      if (std::strcmp(atts[i], "name") == 0) k.name = KeywordField(atts[i + 1]);
      else if (std::strcmp(atts[i], "value") == 0) k.value = KeywordField(atts[i + 1]);
      else if (std::strcmp(atts[i], "comment") == 0) k.comment = KeywordField(atts[i + 1]);
    }
    state.images.back().keywords.push_back(std::move(k));
  } else if (parent == Context::Image && IsXisf(name, "Data")) {
    ImageElement& image = state.images.back();
    // Several Data children of one image append to one dataText, and the last encoding seen wins.
    image.hasData = true;
    for (size_t i = 0; atts[i] != nullptr; i += 2)
      if (std::strcmp(atts[i], "encoding") == 0) image.dataEncoding = atts[i + 1];
    context = Context::Data;
  }
  // Every start except the failing root pushes exactly one entry, matching the pop in OnEnd, so
  // the stack depth follows the nesting.
  state.stack.push_back(context);
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
  auto& state = *static_cast<ParseState*>(data);
  if (!state.stack.empty()) state.stack.pop_back();
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  auto& state = *static_cast<ParseState*>(data);
  if (state.stack.empty() || length <= 0) return;
  // expat may split text across calls, hence append. An Image's text also collects the whitespace
  // between its child elements.
  if (state.stack.back() == Context::Image) state.images.back().inlineText.append(text, size_t(length));
  else if (state.stack.back() == Context::Data) state.images.back().dataText.append(text, size_t(length));
}

// A header has no use for a DTD; refusing it also rules out entity expansion.
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  Fail(*static_cast<ParseState*>(data), "the header has a document type declaration");
}

}  // namespace

std::vector<ImageElement> ParseHeader(const char* xml, size_t size) {
  // XML_Parse takes the length as an int.
  if (size > size_t(INT_MAX)) throw XisfError("header larger than 2 GiB");
  XML_Parser parser = XML_ParserCreateNS("UTF-8", kSeparator);
  if (parser == nullptr) throw XisfError("cannot create the XML parser");
  // The destructor frees the parser on every path out, throws included.
  struct Free {
    XML_Parser p;
    ~Free() { XML_ParserFree(p); }
  } free{parser};
  ParseState state;
  state.parser = parser;
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
  // isFinal is true: the whole header is parsed in this one call.
  if (XML_Parse(parser, xml, int(size), XML_TRUE) != XML_STATUS_OK) {
    // A handler's message goes first; after XML_StopParser, expat's own code would only say the
    // parse was aborted.
    if (!state.error.empty()) throw XisfError(state.error);
    throw XisfError(std::string("malformed XML header: ") + XML_ErrorString(XML_GetErrorCode(parser)) +
                    " at line " + std::to_string(XML_GetCurrentLineNumber(parser)));
  }
  return std::move(state.images);
}

}  // namespace hostapp::xisf
