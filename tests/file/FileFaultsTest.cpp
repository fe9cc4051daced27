// A write failing at each of its steps - reserving the name, creating the
// temporary file, writing, flushing to disk, naming the temporary file,
// renaming - loses nothing: a file being replaced keeps its bytes, and
// nothing new is left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "file/File.h"
#include "file/FileFaults.h"
#include "tests/support/FileErrorOf.h"
#include "tests/support/ModulePath.h"
#include "tests/support/TempDir.h"

using px::File;
using px::FileFaults;
using px::FileWriteStep;
using px::IsoString;
using px::String;
using trvx::test::Entries;
using trvx::test::FileErrorOf;
using trvx::test::ReadFileBytes;
using trvx::test::S;
using trvx::test::TempDir;

namespace {

// Disarms whatever a case left armed (a step that was never reached).
struct Disarm {
  ~Disarm() { FileFaults::Disarm(); }
};

const std::string io = std::strerror(EIO);

const struct StepCase {
  FileWriteStep step;
  const char* name;
  std::string message;  // before ": " and the path
} kWriteSteps[] = {
    {FileWriteStep::Create, "create", "Unable to create file: " + io},
    {FileWriteStep::Write, "write", "File write error: " + io},
    {FileWriteStep::Sync, "sync", "File flush failed: " + io},
    {FileWriteStep::Link, "link", "Unable to create file: " + io},
    {FileWriteStep::Rename, "rename", "Unable to create file: " + io},
};

TEST(FileFaults, EachWriteStepKeepsTheFileBeingReplaced) {
  for (const StepCase& c : kWriteSteps) {
    SCOPED_TRACE(c.name);
    Disarm disarm;
    TempDir tmp;
    std::string target = tmp.Touch("out.xnml", "old bytes");
    FileFaults::Arm(c.step, EIO);
    EXPECT_EQ(FileErrorOf([&] { File::WriteTextFile(S(target), IsoString("new bytes")); }),
              c.message + ": " + target);
    EXPECT_EQ(ReadFileBytes(target), "old bytes");
    EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"out.xnml"});
    // The fault fired once: the next write goes through.
    File::WriteTextFile(S(target), IsoString("new bytes"));
    EXPECT_EQ(ReadFileBytes(target), "new bytes");
  }
}

TEST(FileFaults, EachWriteStepLeavesNoNewFile) {
  for (const StepCase& c : kWriteSteps) {
    SCOPED_TRACE(c.name);
    Disarm disarm;
    TempDir tmp;
    FileFaults::Arm(c.step, EIO);
    EXPECT_EQ(FileErrorOf([&] { File::WriteTextFile(S(tmp / "new.xnml"), IsoString("bytes")); }),
              c.message + ": " + (tmp / "new.xnml"));
    EXPECT_TRUE(Entries(tmp.Path()).empty());
  }
}

// A failure to flush the directory after the rename is reported, though the
// complete file is already at its name: only its name's durability was at
// stake. Nothing else is left behind.
TEST(FileFaults, AFailedDirectoryFlushIsReportedWithTheFileInPlace) {
  for (bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "replacing" : "new file");
    Disarm disarm;
    TempDir tmp;
    if (replacing) tmp.Touch("out.xnml", "old bytes");
    FileFaults::Arm(FileWriteStep::SyncDirectory, EIO);
    EXPECT_EQ(FileErrorOf([&] { File::WriteTextFile(S(tmp / "out.xnml"), IsoString("new bytes")); }),
              "File flush failed: " + io + ": " + (tmp / "out.xnml"));
    EXPECT_EQ(ReadFileBytes(tmp / "out.xnml"), "new bytes");
    EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"out.xnml"});
  }
}

// A reservation that fails creates nothing and touches no existing file;
// arming with a skip lets earlier names through.
TEST(FileFaults, FailedReservationCreatesNothing) {
  Disarm disarm;
  TempDir tmp;
  tmp.Touch("f.xnml", "taken");
  String path = S(tmp / "f.xnml");
  FileFaults::Arm(FileWriteStep::Reserve, EIO, 1);  // f.xnml is tried and taken; f_1 fails
  EXPECT_EQ(FileErrorOf([&] { File::EnsureNewUniqueFile(path, false); }),
            "Unable to create file: " + io + ": " + (tmp / "f_1.xnml"));
  EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"f.xnml"});
  EXPECT_EQ(ReadFileBytes(tmp / "f.xnml"), "taken");
}

// An unused reservation is undone, but only while it is the empty file the
// reservation created.
TEST(FileFaults, RemovingAReservationTouchesOnlyThatEmptyFile) {
  TempDir tmp;
  String path = S(tmp / "f.xnml");
  File::UniqueFileResult r = File::EnsureNewUniqueFile(path, false);
  ASSERT_TRUE(r.created);
  File::RemoveReservation(path, r);
  EXPECT_TRUE(Entries(tmp.Path()).empty());

  // Written meanwhile (replaced by a complete file): kept.
  path = S(tmp / "f.xnml");
  r = File::EnsureNewUniqueFile(path, false);
  File::WriteTextFile(path, IsoString("complete"));
  File::RemoveReservation(path, r);
  EXPECT_EQ(ReadFileBytes(tmp / "f.xnml"), "complete");

  // Kept for overwriting, not created: nothing to undo.
  r = File::EnsureNewUniqueFile(path, true);
  EXPECT_FALSE(r.created);
  File::RemoveReservation(path, r);
  EXPECT_EQ(ReadFileBytes(tmp / "f.xnml"), "complete");
}

}  // namespace
