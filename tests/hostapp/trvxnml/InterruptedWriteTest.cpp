// What an interruption does with the output being written: only this run's
// own empty reservation of a new name is removed; every other file stays.
#include "hostapp/trvxnml/InterruptedWrite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "hostapp/base/TextCodec.h"
#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

enum class AtPath { Nothing, EmptyFile, Complete, EmptyDirectory };

TEST(InterruptedWrite, RemovesOnlyThisRunsEmptyReservation) {
  const struct {
    const char* name;
    bool announced;   // the module announced the output and has not gone on
    bool overwrite;
    bool explicitPath;
    AtPath at;
    bool reported;    // "PATH was not written"
    bool removed;
  } cases[] = {
      {"no write under way", false, false, false, AtPath::EmptyFile, false, false},
      {"reservation of a new name", true, false, false, AtPath::EmptyFile, true, true},
      {"reservation filled: complete", true, false, false, AtPath::Complete, false, false},
      {"reservation gone", true, false, false, AtPath::Nothing, true, false},
      {"not a regular file", true, false, false, AtPath::EmptyDirectory, true, false},
      {"overwriting: may be a user's file", true, true, false, AtPath::EmptyFile, true, false},
      {"overwriting: a file being replaced", true, true, false, AtPath::Complete, true, false},
      {"explicit path: never reserved", true, false, true, AtPath::EmptyFile, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    trvx::test::TempDir dir;
    const std::string output = dir / "out.xnml";
    switch (c.at) {
      case AtPath::Nothing: break;
      case AtPath::EmptyFile: dir.Touch("out.xnml"); break;
      case AtPath::Complete: dir.Touch("out.xnml", "complete"); break;
      case AtPath::EmptyDirectory: dir.MakeDir("out.xnml"); break;
    }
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

    const AbandonedWrite abandoned = AbandonWrite(parameters, tally);
    EXPECT_EQ(Utf16ToUtf8(abandoned.path), c.reported ? output : "");
    EXPECT_EQ(abandoned.reservationRemoved, c.removed);
    const bool present = std::filesystem::exists(output);
    EXPECT_EQ(present, c.at != AtPath::Nothing && !c.removed);
    if (c.at == AtPath::Complete) {
      EXPECT_EQ(trvx::test::ReadFileBytes(output), "complete");
    }
  }
}

}  // namespace
}  // namespace hostapp
