/*
 * Keeps an element's attributes in insertion order with unique names, found by linear search, and
 * writes them after the element name.
 */
#include "xml/XMLAttribute.h"

#include "xml/XML.h"

namespace px {

void XMLAttributeList::SetAttribute(const XMLAttribute& attribute) {
  if (attribute.name.IsEmpty()) return;
  for (XMLAttribute& a : list_)
    if (a.name == attribute.name) {
      a.value = attribute.value;
      return;
    }
  list_.push_back(attribute);
}

bool XMLAttributeList::HasAttribute(const String& name) const {
  for (const XMLAttribute& a : list_)
    if (a.name == name) return true;
  return false;
}

String XMLAttributeList::Value(const String& name) const {
  for (const XMLAttribute& a : list_)
    if (a.name == name) return a.value;
  return String();
}

void XMLAttributeList::Serialize(XMLOutput& out) const {
  for (const XMLAttribute& a : list_) {
    out.Push(' ');
    XML::AppendUTF8(out, a.name.View());
    out.Append("=\"");
    XML::AppendEncodedUTF8(out, a.value.View(), false);
    out.Push('"');
  }
}

size_t XMLAttributeList::SizeHint() const {
  size_t n = 0;
  // Four covers the space, "=" and two quotes: name "a" with value "bc" gives 1 + 2 + 4 = 7, the
  // length of ` a="bc"` before escaping or UTF-8 growth.
  for (const XMLAttribute& a : list_) n += a.name.Length() + a.value.Length() + 4;
  return n;
}

}  // namespace px
