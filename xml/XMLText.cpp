/*
 * Implements a text node in one of three forms chosen by its constructor: 16-bit text, 8-bit ASCII
 * bytes, or a generator that produces the text on demand. The generator form also sets ascii_, so
 * Text(), Serialize() and SizeHint() each test generator_ first.
 */
#include "xml/XMLText.h"

#include "xml/XML.h"

namespace px {

XMLText::XMLText(const String& text, bool preserveSpaces, bool verbatim)
    : XMLNode(XMLNodeType::Text), text_(text), ascii_(false), preserveSpaces_(preserveSpaces), verbatim_(verbatim) {}

XMLText::XMLText(const IsoString& asciiText, bool preserveSpaces, bool verbatim)
    : XMLNode(XMLNodeType::Text),
      asciiText_(asciiText),
      ascii_(true),
      preserveSpaces_(preserveSpaces),
      verbatim_(verbatim) {}

XMLText::XMLText(std::unique_ptr<const XMLTextGenerator> generator, bool preserveSpaces, bool verbatim)
    : XMLNode(XMLNodeType::Text),
      generator_(std::move(generator)),
      ascii_(true),
      preserveSpaces_(preserveSpaces),
      verbatim_(verbatim) {}

XMLTextGenerator::~XMLTextGenerator() = default;

String XMLText::Text() const {
  if (generator_) {
    // An XMLOutput without a writer keeps the whole generated text, which is then widened to 16
    // bits.
    XMLOutput text;
    generator_->Generate(text);
    return String(std::string_view(text.Text()));
  }
  return ascii_ ? String(asciiText_) : text_;
}

void XMLText::Serialize(XMLOutput& out, bool autoFormat, char indentChar, unsigned indentSize,
                        unsigned level) const {
  // No indentation when spaces are preserved or indentSize is 0. Line breaks are left to the
  // caller, which asks NLAfter().
  if (autoFormat && indentSize > 0 && !preserveSpaces_) Indent(out, indentChar, indentSize, level);
  if (generator_) {
    // Verbatim or escape-free text goes straight into `out`, and may reach the file while it is
    // still being generated. Any other generated text is held whole before it is escaped.
    if (verbatim_ || generator_->IsEscapeFree()) {
      generator_->Generate(out);
    } else {
      // Text that may need escaping is generated aside first.
      XMLOutput raw;
      generator_->Generate(raw);
      XML::AppendEncoded(out, raw.Text(), true);
    }
  } else if (ascii_) {
    if (verbatim_)
      out.Append(asciiText_.View());
    else
      XML::AppendEncoded(out, asciiText_.View(), true);
  } else {
    if (verbatim_)
      XML::AppendUTF8(out, text_.View());
    else
      XML::AppendEncodedUTF8(out, text_.View(), true);
  }
}

bool XMLText::NLAfter(const XMLNode&) const { return !preserveSpaces_; }

size_t XMLText::SizeHint() const {
  // The unescaped length, so escaped text may come out longer.
  return generator_ ? generator_->Length() : ascii_ ? asciiText_.Length() : text_.Length();
}

}  // namespace px
