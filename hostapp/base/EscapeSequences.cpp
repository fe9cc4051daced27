/*
 * Finds where an ESC sequence ends, with one template serving both UTF-16 and UTF-8 text, and
 * strips UTF-8 text of every sequence by jumping to that end.
 */
#include "hostapp/base/EscapeSequences.h"

namespace hostapp {

namespace {

template <class Char>
size_t SequenceEnd(std::basic_string_view<Char> text, size_t i) {
  size_t end = i + 1;
  if (end < text.size() && text[end] == Char('[')) {
    ++end;
    while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
    if (end < text.size()) ++end;
  } else if (end < text.size()) {
    ++end;
  }
  return end;
}

}  // namespace

size_t EscapeSequenceEnd(std::u16string_view text, size_t i) { return SequenceEnd(text, i); }

size_t EscapeSequenceEnd(std::string_view text, size_t i) { return SequenceEnd(text, i); }

std::string WithoutEscapeSequences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == char(kEscape)) {
      i = EscapeSequenceEnd(text, i);
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace hostapp
