/*
 * Builds and writes a document tree whose top-level nodes are owned in the order they were added,
 * one of them optionally marked as root. Serialization writes the declaration, then the DOCTYPE,
 * then each node at level 0, all into one XMLOutput sized in advance from the nodes' size hints.
 */
#include "xml/XMLDocument.h"

#include <string>

#include "core/Exception.h"
#include "file/File.h"
#include "xml/XML.h"

namespace px {

XMLDocument::~XMLDocument() {
  // Only top-level nodes are held here; each element deletes its own children.
  for (XMLNode* n : nodes_) delete n;
}

void XMLDocument::SetXML(const IsoString& version, const IsoString& encoding, bool standalone) {
  xml_.version = version;
  xml_.encoding = encoding;
  xml_.standalone = standalone;
}

void XMLDocument::SetDocType(const String& name, const String& definition) {
  docType_.name = name;
  docType_.definition = definition;
}

void XMLDocument::AddNode(XMLNode* node) {
  // Both checks come before Adopt, so a rejected node stays with the caller.
  if (node == nullptr) throw Error("XMLDocument::AddNode(): Null pointer specified.");
  if (node->IsAttached()) throw Error("XMLDocument::AddNode(): Child node specified.");
  Adopt(node);
  node->Attach(nullptr);
}

void XMLDocument::SetRootElement(XMLElement* element) {
  auto fail = [](const char* what) { throw Error(String("XMLDocument::SetRootElement(): ") + what); };
  if (element == nullptr) fail("Null pointer specified.");
  if (element->IsAttached()) fail("Child node specified.");
  if (element->ParentElement() != nullptr) fail("Internal error: Inconsistent node hierarchy.");
  if (root_ != nullptr) fail("Already have a document root element.");
  Adopt(element);
  element->Attach(nullptr);
  root_ = element;
}

void XMLDocument::Adopt(XMLNode* node) {
  try {
    nodes_.push_back(node);
  } catch (...) {
    delete node;  // ownership was handed over with the call
    throw;
  }
}

IsoString XMLDocument::Serialize() const {
  XMLOutput out;
  // The start size is 256 plus each node's hint plus one for the line feed after it, so large
  // payloads need few regrowths.
  size_t hint = 256;
  for (const XMLNode* n : nodes_) hint += n->SizeHint() + 1;
  out.Reserve(hint);
  Serialize(out);
  return IsoString(std::move(out.Text()));
}

void XMLDocument::Serialize(XMLOutput& out) const {
  if (!xml_.version.IsEmpty()) {
    out.Append("<?xml version=\"");
    out.Append(xml_.version.View());
    out.Append("\" encoding=\"");
    // An empty encoding is written as UTF-8 rather than left out.
    out.Append(xml_.encoding.IsEmpty() ? std::string_view("UTF-8") : xml_.encoding.View());
    out.Push('"');
    if (xml_.standalone) out.Append(" standalone=\"yes\"");
    out.Append("?>");
    if (autoFormatting_) out.Push('\n');
  }

  if (!docType_.name.IsEmpty()) {
    out.Append("<!DOCTYPE ");
    XML::AppendUTF8(out, docType_.name.View());
    if (!docType_.definition.IsEmpty()) {
      out.Push(' ');
      XML::AppendUTF8(out, docType_.definition.View());
    }
    out.Push('>');
    if (autoFormatting_) out.Push('\n');
  }

  char indentChar = indentWithTabs_ ? '\t' : ' ';
  // With tabs there is one tab per level, whatever the indent size.
  unsigned indentSize = indentWithTabs_ ? 1u : unsigned(indentSize_);
  for (const XMLNode* n : nodes_) {
    n->Serialize(out, autoFormatting_, indentChar, indentSize, 0);
    // A line feed follows every top-level node when formatting, so the text then ends with one.
    if (autoFormatting_) out.Push('\n');
  }
}

void XMLDocument::SerializeToFile(const String& path) const {
  // The whole text is built before the file is touched, so a throw while building leaves the file
  // as it was.
  File::WriteTextFile(path, Serialize());
}

}  // namespace px
