/*
 * These are the string helpers used for header values: substring and trimming, number parsing that
 * ignores the process locale, and Base64 encoding.
 */
#include "core/IsoString.h"

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace px {

IsoString IsoString::Substring(size_t pos, size_t n) const {
  // A start at or past the end yields an empty string; a count that runs past the end is clipped
  // by substr.
  if (pos >= Length()) return IsoString();
  return IsoString(View().substr(pos, n));
}

IsoString IsoString::Trimmed() const {
  std::string_view v = View();
  size_t b = 0, e = v.size();
  while (b < e && IsTrimmable(static_cast<unsigned char>(v[b]))) ++b;
  while (e > b && IsTrimmable(static_cast<unsigned char>(v[e - 1]))) --e;
  // If nothing needs trimming, the string is returned as is rather than rebuilt.
  if (b == 0 && e == v.size()) return *this;
  return IsoString(v.substr(b, e - b));
}

namespace {
// strtod_l with a "C" locale created once: header values use '.' as the
// decimal point whatever locale the host process runs in.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}
}  // namespace

bool IsoString::TryToDouble(double& value) const {
  IsoString t = Trimmed();
  if (t.IsEmpty()) return false;
  const char* begin = t.c_str();
  char* end = nullptr;
  errno = 0;
  double v = strtod_l(begin, &end, CLocale());
  // strtod_l must consume the entire trimmed text, and an out-of-range value is rejected. For
  // example, " 2.5 " parses to 2.5, but "1.5x" fails.
  if (errno == ERANGE || end != begin + t.Length()) return false;
  value = v;
  return true;
}

IsoString IsoString::ToBase64(const void* data, size_t size) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (data == nullptr || size == 0) return IsoString();
  const uint8_t* in = static_cast<const uint8_t*>(data);
  std::string text;
  // Each started group of 3 bytes produces 4 characters. For example, 4 bytes give (4+2)/3*4 = 8.
  text.resize((size + 2) / 3 * 4);
  char* out = text.data();
  for (; size >= 3; size -= 3, in += 3, out += 4) {
    const uint32_t v = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | uint32_t(in[2]);
    out[0] = kAlphabet[v >> 18];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = kAlphabet[(v >> 6) & 63];
    out[3] = kAlphabet[v & 63];
  }
  if (size > 0) {
    // One leftover byte encodes as two characters plus "==", and two leftover bytes as three
    // characters plus "=".
    const uint32_t v = uint32_t(in[0]) << 16 | (size == 2 ? uint32_t(in[1]) << 8 : 0);
    out[0] = kAlphabet[v >> 18];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = size == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out[3] = '=';
  }
  return IsoString(std::move(text));
}

}  // namespace px
