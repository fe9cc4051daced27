// What an interruption does with the output being written: it removes this
// process's hidden temporary for that output and this run's own empty
// reservation of a new name, tells a write the module's rename completed
// from one it did not, and leaves every other file.
#include "hostapp/trvxnml/InterruptedWrite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

namespace fs = std::filesystem;

enum class AtPath { Nothing, EmptyFile, Complete, EmptyDirectory };

void Make(const trvx::test::TempDir& dir, AtPath at, const std::string& content) {
  switch (at) {
    case AtPath::Nothing: break;
    case AtPath::EmptyFile: dir.Touch("out.xnml"); break;
    case AtPath::Complete: dir.Touch("out.xnml", content); break;
    case AtPath::EmptyDirectory: dir.MakeDir("out.xnml"); break;
  }
}

TEST(InterruptedWrite, RemovesOnlyThisRunsEmptyReservationAndTellsAWriteThatCompleted) {
  const struct {
    const char* name;
    bool announced;   // the module announced the output and has not gone on
    bool overwrite;
    bool explicitPath;
    AtPath before;    // when the module announced the output
    AtPath after;     // when the interruption comes
    bool renamed;     // the module's rename put a new file there in between
    bool reported;    // PATH named in the last line
    bool written;     // "PATH was written"
    bool removed;
  } cases[] = {
      {"no write under way", false, false, false, AtPath::EmptyFile, AtPath::EmptyFile, false,
       false, false, false},
      {"reservation of a new name", true, false, false, AtPath::EmptyFile, AtPath::EmptyFile,
       false, true, false, true},
      {"reservation filled: complete", true, false, false, AtPath::EmptyFile, AtPath::Complete,
       true, true, true, false},
      {"reservation gone", true, false, false, AtPath::EmptyFile, AtPath::Nothing, false, true,
       false, false},
      {"not a regular file", true, false, false, AtPath::EmptyDirectory, AtPath::EmptyDirectory,
       false, true, false, false},
      {"overwriting: may be a user's file", true, true, false, AtPath::EmptyFile,
       AtPath::EmptyFile, false, true, false, false},
      {"overwriting: a file being replaced", true, true, false, AtPath::Complete,
       AtPath::Complete, false, true, false, false},
      {"overwriting: replaced", true, true, false, AtPath::Complete, AtPath::Complete, true, true,
       true, false},
      {"explicit path: never reserved", true, false, true, AtPath::EmptyFile, AtPath::EmptyFile,
       false, true, false, false},
      {"explicit path: written", true, false, true, AtPath::Nothing, AtPath::Complete, true, true,
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    trvx::test::TempDir dir;
    const std::string output = dir / "out.xnml";
    Make(dir, c.before, "old");
    InstanceParameters parameters;
    parameters.targetItems = {{u"/in/xnml_a.xisf", u""},
                              {u"/in/xnml_b.xisf", c.explicitPath ? Utf8ToUtf16(output) : u""}};
    parameters.overwriteExistingFiles = c.overwrite;
    ConversionTally tally(parameters);
    tally.Observe(u"Creating xnml for /in/xnml_a.xisf");
    auto writing = [](const std::string& path) {
      return u"<end><cbr>Writing output file: <raw>" + Utf8ToUtf16(path) + u"</raw>";
    };
    tally.Observe(writing(dir / "a.xnml"));
    tally.Observe(u"Creating xnml for /in/xnml_b.xisf");
    if (c.announced) tally.Observe(writing(output));
    if (c.renamed) {
      dir.Touch("new.xnml", "complete");
      fs::rename(dir / "new.xnml", output);
    } else if (c.after != c.before) {
      fs::remove_all(output);
      Make(dir, c.after, "old");
    }

    const AbandonedWrite abandoned = AbandonWrite(parameters, tally);
    EXPECT_EQ(Utf16ToUtf8(abandoned.path), c.reported ? output : "");
    EXPECT_EQ(abandoned.written, c.written);
    EXPECT_EQ(abandoned.reservationRemoved, c.removed);
    EXPECT_EQ(fs::exists(output), c.after != AtPath::Nothing && !c.removed);
    if (c.after == AtPath::Complete) {
      EXPECT_EQ(trvx::test::ReadFileBytes(output), c.renamed ? "complete" : "old");
    }
  }
}

// The module's hidden temporary for an output: "." and at most the first
// bytes of the output's name, "." and the writer's process id, "-", hex
// digits and ".tmp". Only this process's, for this output, are removed.
TEST(InterruptedWrite, RemovesThisProcesssHiddenTemporaryForTheOutputOnly) {
  trvx::test::TempDir dir;
  const std::string pid = std::to_string(::getpid());
  const std::string other = std::to_string(::getpid() + 1);
  const struct {
    std::string entry;
    bool removed;
  } cases[] = {
      {".out.xnml." + pid + "-0123abcd.tmp", true},
      {".out.x." + pid + "-ffffffff.tmp", true},  // the name cut short
      {".out.xnml." + other + "-0123abcd.tmp", false},
      {".other.xnml." + pid + "-0123abcd.tmp", false},
      {".out.xnml." + pid + "-0123abcg.tmp", false},
      {".out.xnml." + pid + "-.tmp", false},
      {"." + pid + "-0123abcd.tmp", false},
      {"out.xnml." + pid + "-0123abcd.tmp", false},
      {".out.xnml.1" + pid + "-0123abcd.tmp", false},
  };
  for (const auto& c : cases) dir.Touch(c.entry, "partial");
  EXPECT_TRUE(RemoveHiddenTemporaries(dir / "out.xnml", ::getpid()));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.entry), !c.removed) << c.entry;
  EXPECT_FALSE(RemoveHiddenTemporaries(dir / "out.xnml", ::getpid())) << "none left";
}

TEST(InterruptedWrite, TheLineNamesTheSignalAndWhatBecameOfTheOutput) {
  const struct {
    AbandonedWrite abandoned;
    const char* line;
  } cases[] = {
      {{}, "interrupted by SIGINT"},
      {{u"out/a_n_w.xnml", false}, "interrupted by SIGINT; out/a_n_w.xnml was not written"},
      {{u"out/a_n_w.xnml", true}, "interrupted by SIGINT; out/a_n_w.xnml was written"},
      {{u"out/\u00e9.xnml", false}, "interrupted by SIGINT; out/\u00e9.xnml was not written"},
  };
  for (const auto& c : cases) EXPECT_EQ(InterruptionLine("SIGINT", c.abandoned), c.line);
}

}  // namespace
}  // namespace hostapp
