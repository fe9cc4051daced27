/*
 * Checks ConsoleRenderer, which turns UTF-16 writes carrying markup tags and ANSI colour sequences
 * into UTF-8 text for a terminal. Each table case feeds a series of writes to one renderer, so
 * state carried from write to write matters: whether output sits at a line start, which decides
 * what `<cbr>` does, and whether a `<raw>` section is still open. A split mode tags each output
 * piece as error or plain so red text can go to a stream of its own. The split test merges
 * neighbouring pieces of the same stream before comparing, so only the switches between streams
 * count and not how the renderer chunks its output.
 */
#include "hostapp/console/ConsoleRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostapp {
namespace {

// One write as the renderer receives it: the UTF-16 text and whether a line break follows it.
struct Piece {
  std::u16string text;
  bool newline;
};

// `what` names the case in failure output. `keepColor` goes to the renderer's constructor and
// decides whether colour sequences survive. `expected` is the UTF-8 output of all the writes
// joined together.
struct RenderCase {
  const char* what;
  std::vector<Piece> writes;
  bool keepColor;
  std::string expected;
};

// One renderer serves all the writes of a case, so line-start and `<raw>` state carry over between
// them. Example: "abc" without a newline, then "<cbr>def" with one, gives "abc" followed by
// "\ndef\n".
std::string RenderAll(const RenderCase& c) {
  ConsoleRenderer renderer(c.keepColor);
  std::string out;
  for (const Piece& p : c.writes) out += renderer.Render(p.text, p.newline);
  return out;
}

// In "colour sequences do not leave the line start", the first write is only an escape sequence,
// which is stripped. The renderer therefore still counts as at a line start, so the next `<cbr>`
// adds no break and the output is just "e\n".
TEST(ConsoleRenderer, MarkupAndColourTable) {
  const std::vector<RenderCase> cases = {
      {"<end> is dropped", {{u"<end>abc", true}}, false, "abc\n"},
      {"<cbr> at the start of output breaks nothing", {{u"<cbr>x", true}}, false, "x\n"},
      {"<cbr> after text breaks the line", {{u"abc", false}, {u"<cbr>def", true}}, false, "abc\ndef\n"},
      {"<cbr> after a newline write breaks nothing", {{u"abc", true}, {u"<cbr>d", true}}, false,
       "abc\nd\n"},
      {"two <cbr> in a row give one break", {{u"a<cbr><cbr>b", false}}, false, "a\nb"},
      {"writing line of the conversion",
       {{u"Creating xnml for /d/xnml_a.xisf", true},
        {u"<end><cbr>Writing output file: <raw>/d/<a>.xnml</raw>", true}},
       false, "Creating xnml for /d/xnml_a.xisf\nWriting output file: /d/<a>.xnml\n"},
      {"tags inside <raw> are literal", {{u"x<raw><cbr><end><raw></raw>", true}}, false,
       "x<cbr><end><raw>\n"},
      {"<raw> carries over to the next write", {{u"<raw><end>", false}, {u"<cbr></raw><cbr>", false}},
       false, "<end><cbr>\n"},
      {"unknown tags are printed as written", {{u"<b>bold</b> a<b", false}}, false, "<b>bold</b> a<b"},
      {"a stray </raw> is dropped", {{u"a</raw>b", false}}, false, "ab"},
      {"colour kept on a terminal", {{u"\x1b[31mred\x1b[39m", true}}, true, "\x1b[31mred\x1b[39m\n"},
      {"colour stripped otherwise", {{u"\x1b[31mred\x1b[39m", true}}, false, "red\n"},
      {"colour stripped inside <raw> too", {{u"<raw>\x1b[35mw\x1b[39m</raw>", false}}, false, "w"},
      {"colour sequences do not leave the line start",
       {{u"\x1b[31m", false}, {u"<cbr>e\x1b[39m", true}}, false, "e\n"},
      {"non-ASCII text becomes UTF-8", {{u"\u00e9\u20ac\U0001F600", true}}, false,
       "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\n"},
  };
  // Each case gets a fresh renderer through RenderAll, so no state leaks from one case into the
  // next.
  for (const RenderCase& c : cases) EXPECT_EQ(RenderAll(c), c.expected) << c.what;
}

// A new renderer starts at a line start. An empty write with the newline flag ends the line. A
// "\n" inside the text also ends it, even when the newline flag is false.
TEST(ConsoleRenderer, TracksLineStartAcrossWrites) {
  ConsoleRenderer renderer;
  EXPECT_TRUE(renderer.AtLineStart());
  renderer.Render(u"abc", false);
  EXPECT_FALSE(renderer.AtLineStart());
  renderer.Render(u"", true);
  EXPECT_TRUE(renderer.AtLineStart());
  renderer.Render(u"x\n", false);
  EXPECT_TRUE(renderer.AtLineStart());
}

}  // namespace

// Lets gtest print ConsoleRenderer::Piece values in failure messages as "error" or "plain"
// followed by the quoted text. It sits in namespace hostapp, outside the anonymous namespace, so
// argument-dependent lookup finds it next to ConsoleRenderer.
void PrintTo(const ConsoleRenderer::Piece& p, std::ostream* os) {
  *os << (p.error ? "error " : "plain ") << ::testing::PrintToString(p.text);
}

namespace {

// Split rendering: what the module writes in red goes to the error stream,
// the rest to the plain one, each line whole on its stream. The writes are
// the module's and the host's as they arrive: an error line, an exception
// report (two writes, the line ended by the second's "<cbr>"), the host's
// red line for a file it cannot read.
TEST(ConsoleRenderer, SplitRenderingPutsRedLinesOnTheErrorStream) {
  using P = ConsoleRenderer::Piece;
  // `writes` uses the local Piece type, while `expected` holds the renderer's own pieces after
  // merging. `keepErrorColor` is passed to SetKeepErrorColor.
  const struct {
    const char* what;
    std::vector<Piece> writes;
    bool keepErrorColor;
    std::vector<P> expected;
  } cases[] = {
      {"an error line between plain lines",
       {{u"Creating xnml for /d/a", true},
        {u"\x1b[31m**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.\x1b[39m", true},
        {u"Creating xnml for /d/b", true}},
       false,
       {{"Creating xnml for /d/a\n", false},
        {"**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.\n", true},
        {"Creating xnml for /d/b\n", false}}},
      {"an exception report ends its line with the next write's <cbr>",
       {{u"Creating xnml for /d/a", true},
        {u"\x1b[31m<end><cbr>*** Error: bad\x1b[39m", false},
        {u"\x1b[39m<end><cbr>", false},
        {u"next", true}},
       false,
       {{"Creating xnml for /d/a\n", false}, {"*** Error: bad\n", true}, {"next\n", false}}},
      {"the error's colour stays with it when kept",
       {{u"\x1b[31m*** Error: f: not a regular file\x1b[39m", true}},
       true,
       {{"\x1b[31m*** Error: f: not a regular file\x1b[39m\n", true}}},
      {"a plain line cut by an error line is ended on its own stream by <cbr>",
       {{u"half", false}, {u"\x1b[31m<cbr>oops\x1b[39m", true}, {u"<cbr>rest", true}},
       false,
       {{"half\n", false}, {"oops\n", true}, {"rest\n", false}}},
      {"other colours are plain text",
       {{u"\x1b[35mwarning\x1b[39m", true}, {u"\x1b[1;31mred\x1b[0m", true}},
       false,
       {{"warning\n", false}, {"red\n", true}}},
      {"markup inside red text is rendered as anywhere",
       {{u"\x1b[31m<raw><b>\U0001F600</raw>\x1b[39m", true}},
       false,
       {{"<b>\xf0\x9f\x98\x80\n", true}}},
  };
  // Colour is off for plain text in every case, so the cases differ only in whether the error
  // stream keeps its colour.
  for (const auto& c : cases) {
    ConsoleRenderer renderer(false);
    renderer.SetKeepErrorColor(c.keepErrorColor);
    std::vector<P> pieces;
    // RenderSplit may return several pieces for one write, and one line may arrive over several
    // writes.
    for (const Piece& w : c.writes)
      for (P& p : renderer.RenderSplit(w.text, w.newline)) {
        // What each stream shows between switches.
        if (!pieces.empty() && pieces.back().error == p.error)
          pieces.back().text += p.text;
        else
          pieces.push_back(p);
      }
    // Comparing the vectors uses the Piece equality operator, and the PrintTo above shows the
    // pieces on a mismatch.
    EXPECT_EQ(pieces, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace hostapp
