#include "hostapp/base/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostapp {
namespace {

TEST(TextCodec, RoundTripsEveryEncodingLength) {
  const std::u16string text = u"a\u00e9\u0800\uffff\U0001F600\U0010FFFF";
  const std::string utf8 = "a\xc3\xa9\xe0\xa0\x80\xef\xbf\xbf\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf";
  EXPECT_EQ(Utf16ToUtf8(text), utf8);
  EXPECT_EQ(Utf8ToUtf16(utf8), text);
}

// Malformed input: one U+FFFD per offending byte, and for messages one
// "\xNN" per offending byte.
TEST(TextCodec, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string expected;
    std::string escaped;
  };
  const std::vector<Case> cases = {
      {"a\xff-b", u"a\ufffd-b", "a\\xFF-b"},                       // invalid lead byte
      {"\xc3", u"\ufffd", "\\xC3"},                                // truncated sequence
      {"\xc3(", u"\ufffd(", "\\xC3("},                             // bad continuation
      {"\xc0\xaf", u"\ufffd\ufffd", "\\xC0\\xAF"},                 // overlong "/"
      {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd", "\\xED\\xA0\\x80"},  // encoded surrogate
      {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"caf\xc3\xa9\xff", u"caf\u00e9\ufffd", "caf\xc3\xa9\\xFF"},  // well-formed part kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.utf8;
    EXPECT_FALSE(IsValidUtf8(c.utf8)) << c.utf8;
    EXPECT_EQ(EscapeMalformedUtf8(c.utf8), c.escaped);
  }
  const std::string wellFormed =
      "a\xc3\xa9\xe0\xa0\x80\xef\xbf\xbf\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf/x\\xFF";
  EXPECT_TRUE(IsValidUtf8(wellFormed));
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_EQ(EscapeMalformedUtf8(wellFormed), wellFormed);

  const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0};
  EXPECT_EQ(Utf16ToUtf8(lone), "x\xef\xbf\xbdy\xef\xbf\xbd");
}

// For a terminal: C0, DEL and C1 controls as JSON writes them, malformed
// bytes as "\xNN", the rest (U+00A0 and beyond included) as it is.
TEST(TextCodec, ControlCharactersAreEscapedForATerminal) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain /path.xisf", "plain /path.xisf"},
      {"a\tb\nc\x1b[2J", "a\\u0009b\\u000ac\\u001b[2J"},
      {std::string("nul\0", 4), "nul\\u0000"},
      {"del\x7f", "del\\u007f"},
      {"\xc2\x9b" "2J \xc2\x80 \xc2\x9f", "\\u009b2J \\u0080 \\u009f"},
      {"\xc2\xa0 caf\xc3\xa9 \xe2\x82\xac", "\xc2\xa0 caf\xc3\xa9 \xe2\x82\xac"},
      {"bad\x9b\xff", "bad\\x9B\\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.text;
}

// Keyword fields are ISO 8859-1: characters up to U+00FF are their byte,
// anything else (and each malformed byte) "?"; decoded as Utf8ToUtf16 does.
TEST(TextCodec, Latin1TakesWhatFitsAndMarksTheRest) {
  struct Case {
    std::string utf8;
    std::string latin1;
    bool representable;
  };
  const std::vector<Case> cases = {
      {"plain", "plain", true},
      {"caf\xc3\xa9 \xc3\xbf", "caf\xe9 \xff", true},
      {"\xe2\x82\xac" "5", "?5", false},             // U+20AC is beyond Latin-1
      {"a\xff", "a?", false},                           // invalid lead byte
      {"\xc3", "?", false},                             // truncated sequence
      {"\xc1\xa9", "??", false},                       // overlong U+00E9
      {"\xf0\x9f\x98\x80!", "?!", false},             // one character, one "?"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
    EXPECT_EQ(IsLatin1Representable(c.utf8), c.representable) << c.utf8;
  }
  std::string every;
  for (int b = 1; b < 256; ++b) every += char(b);
  EXPECT_TRUE(IsValidUtf8(Latin1ToUtf8(every)));
  EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(every)), every);
  EXPECT_EQ(Latin1ToUtf8("\xe9t\xe9"), "\xc3\xa9t\xc3\xa9");
}

}  // namespace
}  // namespace hostapp
