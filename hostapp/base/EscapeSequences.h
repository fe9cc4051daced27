// ESC sequences in console text (colours and the like), found once for the
// whole host: a CSI sequence is ESC '[', parameter bytes and one final byte
// in 0x40..0x7E; any other ESC takes the next code unit with it. A sequence
// cut off by the end of the text runs to that end.
#ifndef TRVX_HOSTAPP_BASE_ESCAPESEQUENCES_H
#define TRVX_HOSTAPP_BASE_ESCAPESEQUENCES_H

#include <cstddef>
#include <string>
#include <string_view>

namespace hostapp {

inline constexpr char16_t kEscape = 0x1B;

// The index just past the sequence that begins at text[i].
// REQUIRES: text[i] is ESC.
size_t EscapeSequenceEnd(std::u16string_view text, size_t i);
size_t EscapeSequenceEnd(std::string_view text, size_t i);

// `text` with every ESC sequence removed.
std::string WithoutEscapeSequences(std::string_view text);

}  // namespace hostapp

#endif
