/*
 * Tests that WithoutEscapeSequences removes parameterised CSI sequences, two-character ESC
 * sequences and sequences cut off at the end of the text, and leaves plain text alone. It also
 * checks that EscapeSequenceEnd finds the same end index whether the text is UTF-8 or UTF-16.
 */
#include "hostapp/base/EscapeSequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"

namespace hostapp {
namespace {

// The terminal text (UTF-8) and the module's text (UTF-16) end a sequence
// at the same place.
TEST(EscapeSequences, EndWhereTheSequenceEndsInEitherEncoding) {
  struct Case {
    const char* what;
    std::string text;
    std::string stripped;
  };
  const std::vector<Case> cases = {
      {"colour", "\x1b[31mred\x1b[39m!", "red!"},
      {"several parameters", "a\x1b[1;32;40mb", "ab"},
      {"ESC with one character", "a\x1b" "7b", "ab"},
      {"CSI cut off by the end", "a\x1b[31", "a"},
      {"ESC at the end", "a\x1b", "a"},
      {"two in a row", "\x1b[31m\x1b[39mx", "x"},
      {"no sequence", "plain <b>", "plain <b>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutEscapeSequences(c.text), c.stripped) << c.what;
    const std::u16string wide = Utf8ToUtf16(c.text);
    // Every case text is ASCII, so byte index i is also the UTF-16 index of the same character.
    for (size_t i = 0; i < c.text.size(); ++i) {
      if (c.text[i] == '\x1b') {
        EXPECT_EQ(EscapeSequenceEnd(wide, i), EscapeSequenceEnd(c.text, i)) << c.what;
      }
    }
  }
}

}  // namespace
}  // namespace hostapp
