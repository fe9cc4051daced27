/*
 * Element nodes own their children and serialize recursively. Each child decides through NLAfter
 * whether it starts a new indented line after its predecessor, and once a child is written inline,
 * its whole subtree is written unformatted.
 */
#include "xml/XMLElement.h"

#include "core/Exception.h"
#include "xml/XML.h"

namespace px {

XMLElement::XMLElement(const String& name, const XMLAttributeList& attributes)
    : XMLNode(XMLNodeType::Element), name_(name), attributes_(attributes) {}

XMLElement::XMLElement(XMLElement& parent, const String& name, const XMLAttributeList& attributes)
    : XMLElement(name, attributes) {
  // The child registers itself with the parent, which then owns it and deletes it in its
  // destructor.
  parent.children_.push_back(this);
  Attach(&parent);
}

XMLElement::~XMLElement() {
  for (XMLNode* n : children_) delete n;
}

void XMLElement::AddChildNode(XMLNode* node) {
  if (node == nullptr) throw Error("XMLElement::AddChildNode(): Null pointer specified.");
  if (node->IsAttached()) throw Error("XMLElement::AddChildNode(): Child node specified.");
  try {
    children_.push_back(node);
  } catch (...) {
    delete node;  // ownership was handed over with the call
    throw;
  }
  node->Attach(this);
}

void XMLElement::Serialize(XMLOutput& out, bool autoFormat, char indentChar, unsigned indentSize,
                           unsigned level) const {
  // A level-0 element is not indented, because the document has already placed it at the start of
  // a line.
  if (autoFormat && indentSize > 0 && level > 0) Indent(out, indentChar, indentSize, level);
  out.Push('<');
  XML::AppendUTF8(out, name_.View());
  attributes_.Serialize(out);
  if (children_.empty()) {
    out.Append("/>");
    return;
  }
  out.Push('>');
  // The first child is compared against the element itself.
  const XMLNode* previous = this;
  for (const XMLNode* child : children_) {
    if (autoFormat && child->NLAfter(*previous)) {
      out.Push('\n');
      child->Serialize(out, true, indentChar, indentSize, level + 1);
    } else {
      // Everything below comes out unformatted, on this line.
      child->Serialize(out, false, indentChar, 0, level + 1);
    }
    previous = child;
  }
  // The closing tag gets its own indented line only when NLAfter holds for the last child.
  if (autoFormat && NLAfter(*previous)) {
    out.Push('\n');
    Indent(out, indentChar, indentSize, level);
  }
  out.Append("</");
  XML::AppendUTF8(out, name_.View());
  out.Push('>');
}

size_t XMLElement::SizeHint() const {
  // For example, name "ab" with no attributes gives 12, which covers "<ab>" and "</ab>" (9 bytes);
  // each child adds 16 for line feeds and indentation.
  size_t n = 2 * name_.Length() + 8 + attributes_.SizeHint();
  for (const XMLNode* child : children_) n += child->SizeHint() + 16;
  return n;
}

}  // namespace px
