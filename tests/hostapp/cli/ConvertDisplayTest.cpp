// What `convert` shows while the module runs: plain lines numbered on
// stdout, red lines on stderr, and the bar kept off every line written.
#include "hostapp/cli/ConvertDisplay.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace hostapp {
namespace {

// `err` without the bar: every "\r...ESC[K" drawing or clearing it.
std::string WithoutBar(const std::string& err) {
  return std::regex_replace(err, std::regex("\r[^\r\n]*\x1b\\[K"), "");
}

const std::string kNoFlag = "**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.\n";

void Feed(ConvertDisplay& display) {
  display.PlainSink()("Creating xnml for /abs/a.xisf\n");
  display.ErrorSink()(kNoFlag);
  display.PlainSink()("Creating xnml for /abs/b.xisf\n");
  display.PlainSink()("Writing output file: /out/b.xnml\n");
}

TEST(ConvertDisplay, LinesGoToTheirStreamsAndTheBarStaysOffThem) {
  std::ostringstream out, err;
  {
    ConvertDisplay display(out, err, {{"a.xisf", 10}, {"b.xisf", 30}},
                           {.bar = true, .columns = [] { return size_t(60); }});
    display.Start();
    Feed(display);
    EXPECT_EQ(display.Begun(), 2u);
    EXPECT_EQ(display.BytesRead(), 40u);
    display.Finish();
  }
  EXPECT_EQ(out.str(),
            "[1/2] Creating xnml for /abs/a.xisf\n[2/2] Creating xnml for /abs/b.xisf\n"
            "Writing output file: /out/b.xnml\n");
  EXPECT_EQ(WithoutBar(err.str()),
            kNoFlag + "trvxnml: a.xisf: not a TRV normalisation image: it has no TRVISREF keyword\n");
  // Drawn with the figures of its moment, and gone at the end.
  EXPECT_NE(err.str().find("] 0/2 targets  0 B read"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("] 1/2 targets  10 B read"), std::string::npos) << err.str();
  EXPECT_TRUE(err.str().ends_with("\r\x1b[K")) << err.str();
}

// Without a terminal there is no bar: not one control sequence.
TEST(ConvertDisplay, WithoutABarNothingButTheLines) {
  std::ostringstream out, err;
  ConvertDisplay display(out, err, {{"a.xisf", 10}, {"b.xisf", 30}}, {});
  display.Start();
  Feed(display);
  display.Finish();
  EXPECT_EQ(err.str(),
            kNoFlag + "trvxnml: a.xisf: not a TRV normalisation image: it has no TRVISREF keyword\n");
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

// Quiet: errors only, no bar, yet the count goes on for the summary.
TEST(ConvertDisplay, QuietShowsOnlyTheErrors) {
  std::ostringstream out, err;
  ConvertDisplay display(out, err, {{"a.xisf", 10}, {"b.xisf", 30}}, {.quiet = true, .bar = true});
  display.Start();
  Feed(display);
  display.Finish();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            kNoFlag + "trvxnml: a.xisf: not a TRV normalisation image: it has no TRVISREF keyword\n");
  EXPECT_EQ(display.BytesRead(), 40u);
}

// An interruption's line comes after the bar is removed, and no bar after it.
TEST(ConvertDisplay, AnInterruptionRemovesTheBarForGood) {
  std::ostringstream out, err;
  ConvertDisplay display(out, err, {{"a.xisf", 10}}, {.bar = true});
  display.Start();
  display.PlainSink()("Creating xnml for /abs/a.xisf\n");
  display.Interrupt("interrupted by SIGINT");
  display.PlainSink()("late\n");
  display.Finish();
  const std::string text = err.str();
  EXPECT_TRUE(text.ends_with("\r\x1b[Ktrvxnml: interrupted by SIGINT\n")) << text;
}

}  // namespace
}  // namespace hostapp
