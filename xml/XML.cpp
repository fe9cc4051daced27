/*
 * Escapes XML special characters and converts UTF-16 text to UTF-8 bytes on an XMLOutput.
 * NextCodePoint joins surrogate pairs and PutUTF8 writes one code point as one to four bytes.
 * Entity gives the replacement for each escapable character, and the byte table lets the 8-bit
 * paths test a byte with one lookup.
 */
#include "xml/XML.h"

#include <cstdint>

namespace px {

namespace {

// Entity for an escapable code unit, or null.
inline const char* Entity(char32_t c, bool withApostrophe) {
  switch (c) {
    case '&': return "&amp;";
    case '"': return "&quot;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    // The apostrophe is replaced only on request; XMLAttributeList writes its double-quoted values
    // without this rule.
    case '\'': return withApostrophe ? "&apos;" : nullptr;
    default: return nullptr;
  }
}

inline void PutUTF8(XMLOutput& out, char32_t c) {
  if (c < 0x80) {
    out.Push(char(c));
  } else if (c < 0x800) {
    // For example, U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, which are the bytes C3 A9.
    char b[2] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    out.Append(std::string_view(b, 2));
  } else if (c < 0x10000) {
    char b[3] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    out.Append(std::string_view(b, 3));
  } else {
    char b[4] = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                 char(0x80 | (c & 0x3F))};
    out.Append(std::string_view(b, 4));
  }
}

// Decodes the code point at text[i] and advances i.
inline char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  char32_t c = text[i++];
  // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 + (0x3D
  // << 10) + 0x200 = 0x1F600. A lone high surrogate becomes U+FFFD, and only that unit is
  // consumed.
  if (c >= 0xD800 && c <= 0xDBFF) {
    if (i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
      return 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i++]) - 0xDC00);
    return 0xFFFD;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) return 0xFFFD;
  return c;
}

}  // namespace

String XML::EncodedText(const String& text, bool withApostrophe) {
  std::u16string_view v = text.View();
  std::u16string out;
  out.reserve(v.size());
  // Entities are ASCII, so the scan goes unit by unit and surrogate pairs pass through unchanged.
  for (char16_t c : v) {
    if (const char* e = Entity(c, withApostrophe))
      for (; *e; ++e) out.push_back(char16_t(*e));
    else
      out.push_back(c);
  }
  return String(std::move(out));
}

void XML::AppendUTF8(XMLOutput& out, std::u16string_view text) {
  for (size_t i = 0; i < text.size();) PutUTF8(out, NextCodePoint(text, i));
}

void XML::AppendEncodedUTF8(XMLOutput& out, std::u16string_view text, bool withApostrophe) {
  for (size_t i = 0; i < text.size();) {
    char32_t c = NextCodePoint(text, i);
    if (const char* e = Entity(c, withApostrophe))
      out.Append(e);
    else
      PutUTF8(out, c);
  }
}

namespace {

// Bit 1: escaped always; bit 2: escaped with the apostrophe rule.
struct EscapeTable {
  uint8_t v[256] = {};
  constexpr EscapeTable() {
    v[uint8_t('&')] = v[uint8_t('"')] = v[uint8_t('<')] = v[uint8_t('>')] = 1;
    v[uint8_t('\'')] = 2;
  }
};
constexpr EscapeTable kEscapes;

}  // namespace

bool XML::NeedsEncoding(std::string_view text, bool withApostrophe) {
  // Mask 1 tests only the always-escaped bit; mask 3 adds the apostrophe's bit 2.
  const uint8_t mask = withApostrophe ? 3 : 1;
  for (char c : text)
    if (kEscapes.v[static_cast<unsigned char>(c)] & mask) return true;
  return false;
}

void XML::AppendEncoded(XMLOutput& out, std::string_view text, bool withApostrophe) {
  // Table scan: Base64 payloads of tens of MiB hold nothing to escape and
  // end up as one bulk append.
  const uint8_t mask = withApostrophe ? 3 : 1;
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // For "a<b", the '<' at index 1 flushes "a", appends "&lt;" and moves run to 2; the final
    // append then writes "b".
    if ((kEscapes.v[static_cast<unsigned char>(text[i])] & mask) == 0) continue;
    const char* e = Entity(static_cast<unsigned char>(text[i]), withApostrophe);
    out.Append(text.substr(run, i - run));
    out.Append(e);
    run = i + 1;
  }
  out.Append(text.substr(run));
}

}  // namespace px
