// The host's one writer: a file appears whole at its name or not at all, an
// existing file is replaced only by the complete new one (and never in
// Keep mode), links are followed, and no temporary file is left behind.
#include "hostapp/base/PendingFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

namespace fs = std::filesystem;
using trvx::test::Entries;
using trvx::test::ReadFileBytes;
using trvx::test::TempDir;

// The errno of the FileWriteError `call` throws; 0 when it throws none.
template <class F>
int ErrorCodeOf(F call) {
  try {
    call();
  } catch (const FileWriteError& e) {
    return e.Code();
  }
  return 0;
}

TEST(PendingFile, ReplacesAFileOnlyWithTheCompleteNewOneKeepingItsMode) {
  TempDir tmp;
  const std::string path = tmp.Touch("settings.ini", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // A second name of the old file keeps the old bytes: the name is moved
  // onto a new file, the old one is not written into.
  ASSERT_EQ(::link(path.c_str(), (tmp / "other-name").c_str()), 0);
  {
    PendingFile file(path);
    file.Write("new ");
    file.Write("bytes");
    EXPECT_EQ(ReadFileBytes(path), "old") << "not before the rename";
    const std::string temporary = fs::path(file.Temporary()).filename().string();
    EXPECT_EQ(Entries(tmp.Path()),
              (std::vector<std::string>{temporary, "other-name", "settings.ini"}));
    file.Commit();
  }
  EXPECT_EQ(ReadFileBytes(path), "new bytes");
  EXPECT_EQ(ReadFileBytes(tmp / "other-name"), "old");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(tmp.Path()), (std::vector<std::string>{"other-name", "settings.ini"}));
}

// What is not published is removed: after a failed step, after Discard, and
// when the object goes away.
TEST(PendingFile, AnUnpublishedFileLeavesNothing) {
  TempDir tmp;
  const std::string kept = tmp.Touch("kept.json", "kept");
  {
    PendingFile abandoned(kept);
    abandoned.Write("never seen");
  }
  {
    PendingFile discarded(tmp / "new.json");
    discarded.Write("never seen");
    discarded.Flush();
    discarded.Discard();
    EXPECT_EQ(discarded.Temporary(), "");
  }
  EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"kept.json"});
  EXPECT_EQ(ReadFileBytes(kept), "kept");
}

// A link at the name stays a link; the file it names gets the bytes, and a
// dangling link gets its file.
TEST(PendingFile, FollowsSymbolicLinks) {
  TempDir tmp;
  tmp.MakeDir("real");
  const std::string real = tmp.Touch("real/file.png", "old");
  fs::create_symlink("real/file.png", tmp / "link.png");
  fs::create_symlink(tmp / "link.png", tmp / "link-to-link.png");
  fs::create_symlink(tmp / "real/future.png", tmp / "dangling.png");
  WriteWholeFile(tmp / "link-to-link.png", "through two links");
  WriteWholeFile(tmp / "dangling.png", "created");
  EXPECT_TRUE(fs::is_symlink(tmp / "link.png"));
  EXPECT_TRUE(fs::is_symlink(tmp / "link-to-link.png"));
  EXPECT_TRUE(fs::is_symlink(tmp / "dangling.png"));
  EXPECT_EQ(ReadFileBytes(real), "through two links");
  EXPECT_EQ(ReadFileBytes(tmp / "real/future.png"), "created");
  EXPECT_EQ(Entries(tmp / "real"), (std::vector<std::string>{"file.png", "future.png"}));
}

// The temporary's name fits the name limit whatever the target's length,
// is cut on a character, and carries the writer's process id.
TEST(PendingFile, TheTemporaryNameAlwaysFits) {
  TempDir tmp;
  // 250 bytes: 'a' then 83 three-byte characters, one of which the 100-byte
  // cut would split.
  std::string name = "a";
  for (int i = 0; i < 83; ++i) name += "\xE2\x82\xAC";
  ASSERT_EQ(name.size(), 250u);
  PendingFile file(tmp / name);
  const std::string temporary = fs::path(file.Temporary()).filename().string();
  EXPECT_LE(temporary.size(), size_t(NAME_MAX));
  EXPECT_TRUE(IsValidUtf8(temporary)) << temporary;
  EXPECT_EQ(temporary.rfind("." + name.substr(0, 100) + ".", 0), 0u) << temporary;
  EXPECT_NE(temporary.find("." + std::to_string(::getpid()) + "-"), std::string::npos);
  EXPECT_TRUE(temporary.ends_with(".tmp"));
  file.Write("x");
  file.Commit();
  EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{name});
}

// A full disk fails the write; the file at the name is kept as it was.
TEST(PendingFile, AFullDiskKeepsTheOldFile) {
  trvx::test::SmallDisk disk("64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
  const std::string path = disk / "shot.png";
  WriteWholeFile(path, "old picture");
  disk.FillLeaving(4096);
  EXPECT_EQ(ErrorCodeOf([&] { WriteWholeFile(path, std::string(64 * 1024, 'p')); }), ENOSPC);
  EXPECT_EQ(ReadFileBytes(path), "old picture");
  EXPECT_EQ(Entries(disk.Path()), (std::vector<std::string>{"filler", "shot.png"}));
}

TEST(PendingFile, KeepModeNeverReplacesAnything) {
  TempDir tmp;
  tmp.Touch("file.xisf", "user data");
  tmp.MakeDir("dir.xisf");
  fs::create_symlink(tmp / "nowhere", tmp / "dangling.xisf");
  for (const char* name : {"file.xisf", "dir.xisf", "dangling.xisf"}) {
    SCOPED_TRACE(name);
    PendingFile file(tmp / name, PendingFile::Existing::Keep);
    file.Write("sample");
    file.Flush();
    EXPECT_EQ(ErrorCodeOf([&] { file.Publish(); }), EEXIST);
  }
  EXPECT_EQ(ReadFileBytes(tmp / "file.xisf"), "user data");
  EXPECT_FALSE(fs::exists(tmp / "nowhere"));
  EXPECT_EQ(Entries(tmp.Path()),
            (std::vector<std::string>{"dangling.xisf", "dir.xisf", "file.xisf"}));

  PendingFile fresh(tmp / "new.xisf", PendingFile::Existing::Keep);
  fresh.Write("sample");
  fresh.Commit();
  EXPECT_EQ(ReadFileBytes(tmp / "new.xisf"), "sample");
}

TEST(PendingFile, WhatCannotBeReplacedIsRefusedAndDevicesAreWrittenInPlace) {
  TempDir tmp;
  tmp.MakeDir("folder.json");
  const std::string fifo = tmp / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    int code;
  } refused[] = {
      {tmp / "folder.json", EISDIR},
      {tmp / "missing/dir/file.json", ENOENT},
      {fifo, ENXIO},  // no reader: fails instead of blocking
      {std::string("a\0b", 3), EINVAL},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ErrorCodeOf([&] { WriteWholeFile(c.path, "x"); }), c.code);
  }
  EXPECT_EQ(ErrorCodeOf([&] { WriteWholeFile("/dev/null", "discarded"); }), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(Entries(tmp.Path()), (std::vector<std::string>{"fifo.json", "folder.json"}));

  // The message names the path as given, then the cause.
  try {
    WriteWholeFile(tmp / "folder.json", "x");
    ADD_FAILURE() << "a folder was replaced";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), tmp / "folder.json" + ": " + std::strerror(EISDIR));
  }
}

}  // namespace
}  // namespace hostapp
