// The check a run passes before the module sees it: what each target is,
// which rows are left out and why, and when the whole run is refused.
#include "hostapp/trvxnml/RunCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "hostapp/trvxnml/SampleSet.h"
#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

// Each test gets its own TempDir with a freshly written sample set under demo, so real TRV outputs
// name real raw and reference frames.
class RunCheck : public ::testing::Test {
 protected:
  void SetUp() override { WriteSampleSet(dir_ / "demo"); }
  // No normalisation happens here, so a name like "../demo/./x" stays as written and the check
  // under test must still recognise the file.
  std::string Demo(const std::string& name) const { return dir_ / ("demo/" + name); }
  trvx::test::TempDir dir_;
};

TEST_F(RunCheck, ExamineTargetSaysWhyATargetCannotBeHandedOver) {
  const std::string good = Demo("xnml_frame02.xisf");
  const std::string bytes = trvx::test::ReadFileBytes(good);
  // Half of a valid file, so the XISF header cannot be read completely.
  dir_.Touch("xnml_truncated.xisf", bytes.substr(0, bytes.size() / 2));
  dir_.Touch("xnml_text.xisf", "not an image");
  dir_.Touch("xnml_noext", bytes);
  dir_.Touch("xnml_a.fits", bytes);
  // An upper-case extension is expected to be accepted, with an empty problem, so extensions are
  // matched without regard to case.
  dir_.Touch("upper.XISF", bytes);
  dir_.MakeDir("xnml_folder.xisf");
  // A FIFO at a target name must be reported as not a regular file.
  ASSERT_EQ(::mkfifo((dir_ / "xnml_fifo.xisf").c_str(), 0600), 0);
  const struct {
    std::string path;
    // A problem ending in "..." is matched only by its prefix, because the damage detail after it
    // may vary.
    std::string problem;  // "damaged XISF file: ..." when it ends with "..."
  } cases[] = {
      {dir_ / "missing.xisf", "no such file"},
      {dir_ / "demo/xnml_frame02.xisf/x.xisf", "no such file"},
      {dir_ / "xnml_folder.xisf", "is a folder, not an image"},
      {dir_ / "xnml_fifo.xisf", "not a regular file"},
      {dir_ / "xnml_noext", "no installed image format reads files without an extension"},
      {dir_ / "xnml_a.fits", "no installed image format reads '.fits' files"},
      {dir_ / "xnml_truncated.xisf", "damaged XISF file: ..."},
      {dir_ / "xnml_text.xisf", "damaged XISF file: ..."},
      {dir_ / "upper.XISF", ""},
      {good, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const TargetFacts facts = ExamineTarget(c.path);
    // Drops the three dots and requires facts.problem to start with the remainder, for example
    // "damaged XISF file: ".
    if (c.problem.ends_with("..."))
      EXPECT_EQ(facts.problem.rfind(c.problem.substr(0, c.problem.size() - 3), 0), 0u)
          << facts.problem;
    else
      EXPECT_EQ(facts.problem, c.problem);
  }
  // For a readable target, the facts also give its size and the raw and reference frames its
  // header names, resolved into demo/raw.
  const TargetFacts facts = ExamineTarget(good);
  EXPECT_EQ(facts.size, bytes.size());
  EXPECT_EQ(facts.referenceFrame, Demo("raw/ref_frame.xisf"));
  EXPECT_EQ(facts.rawFrame, Demo("raw/frame02.xisf"));
}

TEST_F(RunCheck, AnUnreadableTargetIsLeftOut) {
  // Mode 0 does not stop root, so the expectation only holds for other users.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = dir_.Touch("xnml_locked.xisf", "x");
  ::chmod(path.c_str(), 0);
  EXPECT_EQ(ExamineTarget(path).problem, "permission denied");
}

// An explicit output path that is any input of the run leaves its row out,
// as the module leaves out an output that is its own row's input; the
// other rows run in their order.
TEST_F(RunCheck, ARowWhoseOutputIsAnInputOfTheRunIsLeftOut) {
  const std::string a = Demo("xnml_frame02.xisf"), b = Demo("xnml_frame03_rgb.xisf");
  const std::string instance = dir_.Touch("run.json", "{}");
  const std::string log = dir_.Touch("console.log");
  const std::string fresh = dir_ / "fresh.xnml";
  InstanceParameters p;
  for (const auto& [target, output] : std::vector<std::pair<std::string, std::string>>{
           {a, b},
           {b, ""},
           {a, Demo("raw/ref_frame.xisf")},
           {a, Demo("raw/frame03_rgb.xisf")},
           {a, instance},
           {a, log},
           {dir_ / "missing.xisf", ""},
           {a, fresh},
           {a, Demo("../demo/./xnml_frame03_rgb.xisf")},
       })
    p.targetItems.emplace_back(Utf8ToUtf16(target), Utf8ToUtf16(output));
  p.outputDirectory = u"/out";
  p.overwriteExistingFiles = true;

  // The second argument lists the instance file first and the console log second; each is reported
  // by that role.
  const PreparedRun run = PrepareRun(p, {instance, log});
  EXPECT_EQ(run.refusal, "");
  // rows counts every input row, including the seven that end up skipped.
  EXPECT_EQ(run.rows, 9u);
  std::vector<std::string> lines;
  for (const SkippedRow& row : run.skipped) lines.push_back(row.Line());
  // Skip lines follow row order and name which role the output would replace. Row 0's output is
  // row 1's target. Row 8 reaches the same file through "../demo/./", and is also reported against
  // b.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       a + ": its output " + b + " would replace the target " + b + "; skipped",
                       a + ": its output " + Demo("raw/ref_frame.xisf") +
                           " would replace the reference frame of " + a + "; skipped",
                       a + ": its output " + Demo("raw/frame03_rgb.xisf") +
                           " would replace the raw frame of " + b + "; skipped",
                       a + ": its output " + instance + " would replace the instance file; skipped",
                       a + ": its output " + log + " would replace the console log; skipped",
                       dir_ / "missing.xisf" + ": no such file; skipped",
                       a + ": its output " + Demo("../demo/./xnml_frame03_rgb.xisf") +
                           " would replace the target " + b + "; skipped",
                   }));
  std::vector<size_t> skippedRows;
  for (const SkippedRow& row : run.skipped) skippedRows.push_back(row.row);
  // Zero-based row indices: rows 1 (b with no explicit output) and 7 (an output that does not
  // exist yet) are the only survivors.
  EXPECT_EQ(skippedRows, (std::vector<size_t>{0, 2, 3, 4, 5, 6, 8}));
  ASSERT_EQ(run.runnable.targetItems.size(), 2u);
  // Surviving rows keep their original order and contents, and the remaining parameters are
  // carried over unchanged.
  EXPECT_EQ(run.runnable.targetItems[0], p.targetItems[1]);
  EXPECT_EQ(run.runnable.targetItems[1], p.targetItems[7]);
  EXPECT_EQ(run.runnable.outputDirectory, u"/out");
  EXPECT_TRUE(run.runnable.overwriteExistingFiles);
  // sizes run parallel to the runnable rows: b's size first, then a's.
  EXPECT_EQ(run.sizes, (std::vector<uint64_t>{std::filesystem::file_size(b),
                                              std::filesystem::file_size(a)}));
}

// A console log that is an input would be written into it: the whole run
// is refused. A log that does not exist yet is no input.
TEST_F(RunCheck, AConsoleLogThatIsAnInputRefusesTheRun) {
  const std::string a = Demo("xnml_frame02.xisf");
  const std::string instance = dir_.Touch("run.json", "{}");
  InstanceParameters p;
  p.targetItems.emplace_back(Utf8ToUtf16(a), u"");
  const struct {
    std::string log;
    std::string refusal;
  } cases[] = {
      {a, a + ": the console log cannot be one of the targets"},
      {Demo("raw/ref_frame.xisf"),
       Demo("raw/ref_frame.xisf") + ": the console log cannot be the reference frame of " + a},
      {Demo("raw/frame02.xisf"),
       Demo("raw/frame02.xisf") + ": the console log cannot be the raw frame of " + a},
      {instance, instance + ": the console log cannot be the instance file"},
      {dir_ / "new.log", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    // The log takes the console-log slot, so each case tests one role it could collide with.
    const PreparedRun run = PrepareRun(p, {instance, c.log});
    EXPECT_EQ(run.refusal, c.refusal);
    // A refusal leaves no runnable rows. A log that does not exist yet refuses nothing, so the
    // single row stays.
    EXPECT_EQ(run.runnable.targetItems.size(), c.refusal.empty() ? 1u : 0u);
  }
}

}  // namespace
}  // namespace hostapp
