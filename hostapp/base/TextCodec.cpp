/*
 * Converts between UTF-16, UTF-8 and Latin-1. All UTF-8 input is decoded one sequence at a time by
 * DecodeUtf8 inside WalkUtf8, which hands each character or malformed byte to a callback. Each
 * public function is a different callback, so validation, escaping and conversion agree on what is
 * malformed. Surrogate pairs in UTF-16 are matched by hand, and code points are written out
 * through the two Append helpers.
 */
#include "hostapp/base/TextCodec.h"

#include <algorithm>

namespace hostapp {

namespace {

// Encodes one code point in 1 to 4 bytes; U+00E9 gives 0xC3 0xA9 (0xC0|3, 0x80|0x29). Callers pass
// at most U+10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
  } else {
    // Example: U+1F600 less 0x10000 is 0xF600; its top ten bits, 0x3D, give 0xD83D, and its low
    // ten, 0x200, give 0xDE00.
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
  }
}

// The sequence at text[i]: its length, with its code point in `c`; 0 when
// it is malformed (a stray or missing continuation byte, an overlong form,
// a surrogate, or a value beyond U+10FFFF).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& c) {
  const auto b = static_cast<unsigned char>(text[i]);
  const int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
  // The lead byte's number of continuation bytes must fit before the end; a bare continuation byte
  // (10xxxxxx) or a byte of 0xF8 or above gives -1.
  if (extra < 0 || i + size_t(extra) >= text.size()) return 0;
  c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const auto t = static_cast<unsigned char>(text[i + size_t(k)]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms are rejected by the smallest value each length may hold: C0 80 decodes to 0,
  // which is below 0x80, so it is malformed.
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return size_t(extra) + 1;
}

// Calls each(i, length, c) for the characters of `text` in order: the
// `length` bytes at text[i] decode to `c`, or length is 0 for one malformed
// byte at text[i]. Stops, returning false, at the first call that returns
// false.
template <class Each>
bool WalkUtf8(std::string_view text, Each each) {
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const size_t length = DecodeUtf8(text, i, c);
    if (!each(i, length, c)) return false;
    // A malformed byte advances by one, so the next byte is tried as a fresh lead, and each byte
    // of a broken sequence counts once.
    i += std::max<size_t>(length, 1);
  }
  return true;
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    // A high surrogate counts only when a low one follows; D83D DE00 gives 0x10000 + (0x3D << 10)
    // + 0x200 = 0x1F600.
    if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHigh(u) || IsLow(u)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  WalkUtf8(text, [&](size_t, size_t length, char32_t c) {
    AppendUtf16(out, length != 0 ? c : 0xFFFD);
    return true;
  });
  return out;
}

bool IsValidUtf8(std::string_view text) {
  return WalkUtf8(text, [](size_t, size_t length, char32_t) { return length != 0; });
}

std::string EscapeMalformedUtf8(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  WalkUtf8(text, [&](size_t i, size_t length, char32_t) {
    if (length != 0) {
      out.append(text.substr(i, length));
    } else {
      const auto b = static_cast<unsigned char>(text[i]);
      // Each malformed byte becomes four characters; a lone 0xC3 gives \xC3.
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
    }
    return true;
  });
  return out;
}

std::string EscapeControlCharacters(std::string_view text) {
  // Malformed bytes as EscapeMalformedUtf8 shows them; control characters
  // as JSON does.
  static const char kUpper[] = "0123456789ABCDEF", kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  WalkUtf8(text, [&](size_t i, size_t length, char32_t c) {
    if (length == 0) {
      const auto b = static_cast<unsigned char>(text[i]);
      out += {'\\', 'x', kUpper[b >> 4], kUpper[b & 15]};
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      out += {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
    } else {
      out.append(text.substr(i, length));
    }
    return true;
  });
  return out;
}

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  WalkUtf8(utf8, [&](size_t, size_t length, char32_t c) {
    // A malformed byte and a character above U+00FF each become one question mark.
    out += length != 0 && c <= 0xFF ? char(c) : '?';
    return true;
  });
  return out;
}

bool IsLatin1Representable(std::string_view utf8) {
  return WalkUtf8(utf8, [](size_t, size_t length, char32_t c) { return length != 0 && c <= 0xFF; });
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  // The byte is read unsigned, so 0xE9 becomes U+00E9, which is encoded as two UTF-8 bytes.
  for (char c : latin1) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace hostapp
