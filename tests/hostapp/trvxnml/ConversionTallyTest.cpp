// Which targets produced their file, told from the module's console text.
#include "hostapp/trvxnml/ConversionTally.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

// A target counts when its begin line is the next row's file, it names an output that is an
// existing regular file, no red or error line follows it, and a later target begins or the
// execution finishes. For example, "the execution failed without a report" gives 1 and not 2,
// because b's file exists but nothing after it shows that b completed.
TEST(ConversionTally, CountsTargetsWhoseFileWasWrittenAndWhoseWalkWentOn) {
  trvx::test::TempDir dir;
  const std::u16string a = Utf8ToUtf16(dir / "xnml_a.xisf"), b = Utf8ToUtf16(dir / "xnml_b.xisf");
  const std::u16string outA = Utf8ToUtf16(dir.Touch("a.xnml", "x")),
                       outB = Utf8ToUtf16(dir.Touch("b.xnml", "x"));
  const std::u16string missing = Utf8ToUtf16(dir / "missing.xnml"),
                       directory = Utf8ToUtf16(dir.MakeDir("d.xnml"));
  auto begin = [](const std::u16string& target) { return u"Creating xnml for " + target; };
  auto writing = [](const std::u16string& output) {
    // The line with which the module names the output file; the path sits between <raw> and
    // </raw>.
    return u"<end><cbr>Writing output file: <raw>" + output + u"</raw>";
  };
  // Red lines open with ESC[31m; any such line inside a target marks that target as failed.
  const std::u16string red =
      u"\x1b[31m**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.\x1b[39m";
  const std::u16string report =
      u"\x1b[31m<end><cbr>*** Error: File I/O Error: Unable to create file";

  const struct {
    const char* name;
    std::vector<std::u16string> writes;
    bool finished;
    size_t converted;
  } cases[] = {
      {"both written", {begin(a), writing(outA), begin(b), writing(outB)}, true, 2},
      {"an error line ends the first", {begin(a), red, begin(b), writing(outB)}, true, 1},
      {"the second never named an output", {begin(a), writing(outA), begin(b)}, true, 1},
      {"an exception report while writing",
       {begin(a), writing(outA), begin(b), writing(outB), report},
       false,
       1},
      {"the execution failed without a report",
       {begin(a), writing(outA), begin(b), writing(outB)},
       false,
       1},
      {"the walk went on after the first", {begin(a), writing(outA), begin(b), red}, false, 1},
      {"the named output is missing afterwards",
       {begin(a), writing(missing), begin(b), writing(outB)},
       true,
       1},
      {"the named output is a directory", {begin(a), writing(directory)}, true, 0},
      {"targets begin in row order only",
       {begin(b), writing(outB), begin(a), writing(outA)},
       true,
       1},
      {"a begin line naming another file",
       {u"Creating xnml for /else/xnml_a.xisf", writing(outA)},
       true,
       0},
      {"red before any target", {red, begin(a), writing(outA)}, true, 1},
      {"no writes", {}, true, 0},
  };
  for (const auto& c : cases) {
    // A fresh tally for each case, over the rows a and b; Targets() is always the row count,
    // whatever the console showed.
    ConversionTally tally({a, b});
    for (const std::u16string& w : c.writes) tally.Observe(w);
    EXPECT_EQ(tally.Converted(c.finished), c.converted) << c.name;
    EXPECT_EQ(tally.Targets(), 2u) << c.name;
  }
}

// Outputs pairs each converted target with its row index and output path; a has a red line, so
// only row 1 appears. With finished false the list is empty, because b is the last target and only
// an ended execution completes it.
TEST(ConversionTally, OutputsNameTheConvertedRowsFiles) {
  trvx::test::TempDir dir;
  const std::u16string a = Utf8ToUtf16(dir / "xnml_a.xisf"), b = Utf8ToUtf16(dir / "xnml_b.xisf");
  const std::u16string outB = Utf8ToUtf16(dir.Touch("b.xnml", "x"));
  ConversionTally tally({a, b});
  for (const std::u16string& w : std::vector<std::u16string>{
           u"Creating xnml for " + a, u"\x1b[31m**ERROR** TRVXnml failed\x1b[39m",
        u"Creating xnml for " + b, u"<end><cbr>Writing output file: <raw>" + outB + u"</raw>"})
    tally.Observe(w);
  const std::vector<ConversionTally::Output> outputs = tally.Outputs(true);
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].row, 1u);
  EXPECT_EQ(outputs[0].path, outB);
  EXPECT_TRUE(tally.Outputs(false).empty()) << "the last target did not finish";
}

// Rows may name one target twice; each is a target of its own.
TEST(ConversionTally, RowsNamingOneTargetTwiceCountTwice) {
  trvx::test::TempDir dir;
  const std::u16string a = Utf8ToUtf16(dir / "xnml_a.xisf"),
                       out = Utf8ToUtf16(dir.Touch("a.xnml", "x"));
  // The begin lines are matched to the rows in order, so the second announcement of a belongs to
  // row 1 and both rows count.
  ConversionTally tally({a, a});
  for (int i = 0; i < 2; ++i) {
    tally.Observe(u"Creating xnml for " + a);
    tally.Observe(u"<end><cbr>Writing output file: <raw>" + out + u"</raw>");
  }
  EXPECT_EQ(tally.Converted(true), 2u);
  EXPECT_EQ(tally.Targets(), 2u);
}

// The output being written: the current target's, from its announcement
// until an error line, the next target or the end of the execution.
TEST(ConversionTally, TellsWhichOutputIsBeingWritten) {
  // None of these paths exist: Writing reports the output that was announced and does not check
  // the file.
  const std::u16string a = u"/in/xnml_a.xisf", b = u"/in/xnml_b.xisf";
  const std::u16string begin = u"Creating xnml for ";
  auto writing = [](const std::u16string& output) {
    return u"<end><cbr>Writing output file: <raw>" + output + u"</raw>";
  };
  const std::u16string red = u"\x1b[31m*** Error: File I/O Error: Unable to create file";
  const struct {
    const char* name;
    std::vector<std::u16string> writes;
    bool ended;
    std::optional<ConversionTally::Write> expected;
  } cases[] = {
      {"nothing begun", {}, false, std::nullopt},
      {"begun, not yet named", {begin + a}, false, std::nullopt},
      {"the first named", {begin + a, writing(u"/o/a.xnml")}, false,
       ConversionTally::Write{0, u"/o/a.xnml", std::nullopt}},
      {"the second named", {begin + a, writing(u"/o/a.xnml"), begin + b, writing(u"/o/b.xnml")},
       false, ConversionTally::Write{1, u"/o/b.xnml", std::nullopt}},
      {"the next target began", {begin + a, writing(u"/o/a.xnml"), begin + b}, false, std::nullopt},
      {"an error line followed", {begin + a, writing(u"/o/a.xnml"), red}, false, std::nullopt},
      {"the execution ended", {begin + a, writing(u"/o/a.xnml")}, true, std::nullopt},
      {"a line after the announcement", {begin + a, writing(u"/o/a.xnml"), u"text"}, false,
       ConversionTally::Write{0, u"/o/a.xnml", std::nullopt}},
  };
  for (const auto& c : cases) {
    ConversionTally tally({a, b});
    for (const std::u16string& w : c.writes) tally.Observe(w);
    // Ending the execution ends any write still in progress, so Writing becomes empty.
    if (c.ended) tally.EndExecution();
    const std::optional<ConversionTally::Write> w = tally.Writing();
    ASSERT_EQ(w.has_value(), c.expected.has_value()) << c.name;
    if (w) {
      EXPECT_EQ(w->row, c.expected->row) << c.name;
      EXPECT_EQ(Utf16ToUtf8(w->path), Utf16ToUtf8(c.expected->path)) << c.name;
    }
  }
}

// Cancel stops the execution at the next target's beginning: that write is
// refused, everything after it swallowed, and the target before it counts.
TEST(ConversionTally, CancelRefusesTheNextTargetsBeginningAndSwallowsTheRest) {
  trvx::test::TempDir dir;
  const std::u16string a = u"/d/xnml_a.xisf", b = u"/d/xnml_b.xisf", c = u"/d/xnml_c.xisf";
  const std::u16string outA = Utf8ToUtf16(dir.Touch("a.xnml", "x"));
  const std::u16string begin = u"Creating xnml for ";
  const std::u16string writingA = u"<end><cbr>Writing output file: <raw>" + outA + u"</raw>";
  using V = HostConsole::Verdict;
  ConversionTally tally({a, b, c});
  // The lambda acts as the console does: text is observed only when Admit accepts it, so refused
  // and swallowed lines never reach the tally's counts.
  auto write = [&tally](const std::u16string& text) {
    const V verdict = tally.Admit(text);
    if (verdict == V::Accept) tally.Observe(text);
    return verdict;
  };
  EXPECT_EQ(write(begin + a), V::Accept);
  EXPECT_EQ(write(writingA), V::Accept);
  tally.Cancel();
  // After Cancel, lines within the target in progress are still accepted; the cancel takes effect
  // only at the next begin line.
  EXPECT_EQ(write(u"a line within the target"), V::Accept) << "the target in hand goes on";
  EXPECT_EQ(tally.Now().begun, 1u);
  // The next target's begin line is refused, so begun stays at 1 and b is never counted as
  // started.
  EXPECT_EQ(write(begin + b), V::Refuse);
  // Everything after the refusal is swallowed, the module's error report and even another begin
  // line, which is not refused a second time.
  EXPECT_EQ(write(u"\x1b[31m<end><cbr>*** PixInsight API Error: WriteConsole(): API function error"),
            V::Swallow);
  EXPECT_EQ(write(begin + c), V::Swallow);
  tally.EndExecution();
  EXPECT_TRUE(tally.Cancelled());
  // a counts although the execution did not finish, because a later target's begin line came after
  // a, refused or not.
  EXPECT_EQ(tally.Converted(false), 1u) << "a complete before the refused b";
  EXPECT_EQ(tally.Targets(), 3u);
  const ConversionTally::Progress p = tally.Now();
  EXPECT_EQ(p.begun, 1u);
  EXPECT_EQ(p.total, 3u);
  EXPECT_TRUE(p.ended);
  EXPECT_EQ(Utf16ToUtf8(p.current), "/d/xnml_a.xisf");
}

// With a single row there is no next begin line to refuse, so the cancel never takes effect and
// Cancelled() stays false.
TEST(ConversionTally, ACancelDuringTheLastTargetChangesNothing) {
  ConversionTally tally({u"/d/xnml_a.xisf"});
  EXPECT_EQ(tally.Admit(u"Creating xnml for /d/xnml_a.xisf"), HostConsole::Verdict::Accept);
  tally.Observe(u"Creating xnml for /d/xnml_a.xisf");
  tally.Cancel();
  EXPECT_EQ(tally.Admit(u"Writing"), HostConsole::Verdict::Accept);
  tally.EndExecution();
  EXPECT_FALSE(tally.Cancelled());
}

}  // namespace
}  // namespace hostapp
