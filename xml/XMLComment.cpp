/*
 * Writes a comment node, dropping each "--" from its text and choosing the closing so that no "--"
 * pair appears before the closing '>'.
 */
#include "xml/XMLComment.h"

#include "xml/XML.h"

namespace px {

void XMLComment::Serialize(XMLOutput& out, bool autoFormat, char indentChar, unsigned indentSize,
                           unsigned level) const {
  if (autoFormat && indentSize > 0) Indent(out, indentChar, indentSize, level);
  String text = text_.ReplacedAll(u"--", u"");
  out.Append("<!--");
  XML::AppendUTF8(out, text.View());
  out.Append(text.EndsWith(u'-') ? "->" : "-->");
}

}  // namespace px
