/*
 * Checks that ParseScript splits script text into ScriptLine word lists. Each parameterized case
 * must give exactly one line with the listed words. The plain tests pin the line numbers kept
 * across skipped lines and check that ScriptSyntaxError messages start with the line where the
 * fault lies.
 */
#include <gtest/gtest.h>

#include "hostapp/panel/script/ScriptParser.h"

namespace hostapp::panel {
namespace {

using Words = std::vector<std::string>;

// One case: a name for test listings, one line of script and the words expected from it.
struct LineCase {
  const char* name;
  const char* text;
  Words words;
};

// Test listings show the case's name rather than its bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ScriptWords : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptWords, SplitAsWritten) {
  std::vector<ScriptLine> lines = ParseScript(GetParam().text);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].words, GetParam().words);
}

// Quotes keep spaces and '#' inside one word. An unquoted '#' ends the line even in the middle of
// a word. Quoted and unquoted pieces that touch join into one word.
INSTANTIATE_TEST_SUITE_P(
    All, ScriptWords,
    ::testing::Values(
        LineCase{"Plain", "click AddFiles_PushButton", {"click", "AddFiles_PushButton"}},
        LineCase{"TabsAndRuns", "  select\tT   1 2 ", {"select", "T", "1", "2"}},
        LineCase{"Quoted", "type E \"/a b/c\"", {"type", "E", "/a b/c"}},
        LineCase{"EmptyWord", "type E \"\"", {"type", "E", ""}},
        LineCase{"QuotedHashAndSpaces", "type E \" # x \"", {"type", "E", " # x "}},
        LineCase{"Comment", "reset # back to defaults", {"reset"}},
        LineCase{"HashEndsAWord", "state#now", {"state"}},
        LineCase{"JoinedPieces", "drop T /x\"y z\"/w", {"drop", "T", "/xy z/w"}},
        LineCase{"Utf8", "type E \"/données/été\"", {"type", "E", "/données/été"}},
        LineCase{"CrLf", "launch\r\n", {"launch"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptParser, LineNumbersSkipBlankAndCommentLines) {
  std::vector<ScriptLine> lines = ParseScript("\xEF\xBB\xBF# header\n\nlaunch\n   \nstate");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[1].number, 5);
  EXPECT_TRUE(ParseScript("").empty());
}

TEST(ScriptParser, SyntaxErrorsNameTheLine) {
  auto message = [](const char* text) {
    try {
      ParseScript(text);
    } catch (const ScriptSyntaxError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message("launch\ntype E \"open"), "line 2: unterminated quote");
  EXPECT_EQ(message("state\n\nstate \xff"), "line 3: not UTF-8 text");
  EXPECT_EQ(message("a \xc3"), "line 1: not UTF-8 text");
}

}  // namespace
}  // namespace hostapp::panel
