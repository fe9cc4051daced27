// `trvxnml sample DIR` stopped by a real signal while it writes the set: held
// at a write or a flush of one of its files (tests/preload/HoldAtFsync.cpp)
// and signalled there. The set appears whole or not at all: SIGINT, SIGTERM
// and SIGHUP take away all of it, folders it created included, and say so
// in one line; SIGKILL may leave hidden temporary files, never a file at
// one of the set's names. Either way a second run writes the set.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/hostapp/HeldRun.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::Contents;
using trvx::test::HeldRun;
using trvx::test::LastLine;
using trvx::test::ReadFileBytes;
using trvx::test::TempDir;
using trvx::test::WaitFor;

const char* const kSetFiles[] = {"raw/ref_frame.xisf",   "raw/frame02.xisf",
                                 "raw/frame03_rgb.xisf", "xnml_ref_frame.xisf",
                                 "xnml_frame02.xisf",    "xnml_frame03_rgb.xisf"};

struct Case {
  const char* name;
  const char* hold;     // where the run is held
  int signal;
  const char* signalName;
  bool folderExists;    // DIR holds a file of the user's before the run
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SampleInterrupt : public ::testing::TestWithParam<Case> {};

TEST_P(SampleInterrupt, LeavesNothingOfTheSetAndASecondRunWritesIt) {
  const Case& c = GetParam();
  TempDir tmp;
  const std::string dir = tmp / "demo";
  if (c.folderExists) tmp.Touch("demo/notes.txt", "mine");

  HeldRun run({"sample", dir}, tmp / "run", {.hold = {c.hold, "TRVX_HOLD_MARKER=" + tmp / "held"}});
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(WaitFor([&] { return fs::exists(tmp / "held") || run.HasEnded(); }));
  ASSERT_TRUE(fs::exists(tmp / "held")) << "never held\n" << ReadFileBytes(tmp / "run.err");
  run.Signal(c.signal);
  const trvx::test::Ended ended = run.Wait();

  if (c.signal == SIGKILL) {
    EXPECT_FALSE(ended.exited);
    EXPECT_EQ(ended.status, SIGKILL);
    for (const char* name : kSetFiles) EXPECT_FALSE(fs::exists(dir + "/" + name)) << name;
  } else {
    EXPECT_TRUE(ended.exited) << "killed by signal " << ended.status;
    EXPECT_EQ(ended.status, 128 + c.signal);
    EXPECT_EQ(LastLine(ReadFileBytes(tmp / "run.err")),
              "trvxnml: interrupted by " + std::string(c.signalName) + "; the sample set in " +
                  dir + " was not written");
    if (c.folderExists) {
      EXPECT_EQ(Contents(dir), (std::map<std::string, std::string>{{"notes.txt", "mine"}}));
    } else {
      EXPECT_FALSE(fs::exists(dir)) << "the folder it made is gone";
    }
  }

  HeldRun again({"sample", dir}, tmp / "again", {});
  EXPECT_EQ(again.Wait().status, 0) << ReadFileBytes(tmp / "again.err");
  for (const char* name : kSetFiles) EXPECT_TRUE(fs::is_regular_file(dir + "/" + name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SampleInterrupt,
    ::testing::Values(Case{"SigintWritingTheFourthFile", "TRVX_HOLD_WRITE=4", SIGINT, "SIGINT", false},
                      Case{"SigtermFlushingTheLastFile", "TRVX_HOLD_FSYNC=6", SIGTERM, "SIGTERM", true},
                      Case{"SighupFlushingTheFirstFile", "TRVX_HOLD_FSYNC=1", SIGHUP, "SIGHUP", false},
                      Case{"SigkillWritingTheSecondFile", "TRVX_HOLD_WRITE=2", SIGKILL, "SIGKILL", true},
                      Case{"SigkillFlushingTheLastFile", "TRVX_HOLD_FSYNC=6", SIGKILL, "SIGKILL", false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Each name given is flushed to the disk with its directory, after the
// rename: held at the sixth flush of a directory, all six files have their
// names. A signal then finds the set complete: it stays, and the last line
// says so.
TEST(SampleInterruptAtTheEnd, TheNamesAreFlushedAndACompleteSetStays) {
  TempDir tmp;
  const std::string dir = tmp / "demo";
  HeldRun run({"sample", dir}, tmp / "run",
              {.hold = {"TRVX_HOLD_DIRECTORY_FSYNC=6", "TRVX_HOLD_MARKER=" + tmp / "held"}});
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(WaitFor([&] { return fs::exists(tmp / "held") || run.HasEnded(); }));
  ASSERT_TRUE(fs::exists(tmp / "held")) << "no sixth flush of a directory\n"
                                        << ReadFileBytes(tmp / "run.err");
  for (const char* name : kSetFiles) EXPECT_TRUE(fs::is_regular_file(dir + "/" + name)) << name;
  run.Signal(SIGTERM);
  const trvx::test::Ended ended = run.Wait();
  EXPECT_TRUE(ended.exited);
  EXPECT_EQ(ended.status, 128 + SIGTERM);
  EXPECT_EQ(LastLine(ReadFileBytes(tmp / "run.err")),
            "trvxnml: interrupted by SIGTERM; the sample set in " + dir + " was written");
  for (const char* name : kSetFiles) EXPECT_TRUE(fs::is_regular_file(dir + "/" + name)) << name;
}

}  // namespace
