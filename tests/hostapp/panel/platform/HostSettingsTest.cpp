/*
 * Tests HostSettings, which keeps integer values per module section in a settings file. The file
 * follows Qt's INI layout, and Problem tells why a path cannot be one. Each test gets its own
 * folder under the temp path, named by process id and removed before and after, so files from an
 * earlier run cannot leak in. The cases cover values surviving a new instance, a failed write
 * keeping its first error text, rereading the file at each call, keeping what a write does not
 * touch, and refusing to write over files that are not settings files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>

#include "hostapp/panel/platform/HostSettings.h"

namespace hostapp::panel {
namespace {

class HostSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = QDir::tempPath() + "/trvxnml-settings-" + QString::number(::getpid());
    QDir(dir_).removeRecursively();
  }
  void TearDown() override { QDir(dir_).removeRecursively(); }
  QString dir_;
};

// Writes raw bytes, including embedded zeros. A failed ASSERT here only leaves the helper, not the
// test.
void WriteText(const QString& path, const std::string& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text.data(), qint64(text.size()));
}

std::string ReadText(const QString& path) {
  QFile f(path);
  // A fixed marker instead of an empty string, so a missing file never equals empty expected
  // content.
  if (!f.open(QIODevice::ReadOnly)) return "(unreadable)";
  return f.readAll().toStdString();
}

TEST_F(HostSettingsTest, IntegersSurviveARestartPerModule) {
  // The "sub" folder does not exist yet; the write has to create it.
  const QString path = dir_ + "/sub/settings.ini";
  {
    HostSettings s(path);
    EXPECT_EQ(s.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), std::nullopt);
    EXPECT_TRUE(s.WriteInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left", -40));
    // The same key under another module section is kept apart.
    EXPECT_TRUE(s.WriteInteger("Other", "Interfaces/TRVXnml/Geometry/Left", 7));
  }
  HostSettings again(path);
  EXPECT_EQ(again.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), -40);
  EXPECT_EQ(again.ReadInteger("Other", "Interfaces/TRVXnml/Geometry/Left"), 7);
  EXPECT_EQ(again.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Top"), std::nullopt);
}

TEST_F(HostSettingsTest, AWriteThatCannotReachTheFileFails) {
  ASSERT_TRUE(QDir().mkpath(dir_));
  QFile blocker(dir_ + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Because "file" is a regular file, the path below it cannot be reached and the error is
  // ENOTDIR.
  HostSettings s(dir_ + "/file/settings.ini");  // its folder is a regular file
  EXPECT_FALSE(s.WriteInteger("TRVXnml", "k", 1));
  EXPECT_EQ(s.WriteError(), std::strerror(ENOTDIR));
  EXPECT_FALSE(s.WriteInteger("TRVXnml", "k", 2));
  EXPECT_EQ(s.WriteError(), std::strerror(ENOTDIR)) << "the first failure is kept";
}

// The file is read at each call: what another writer put there meanwhile
// is seen, and kept by the next write.
TEST_F(HostSettingsTest, WhatAnotherWriterPutThereIsSeenAndKept) {
  const QString path = dir_ + "/settings.ini";
  // Two instances on one path: each sees the other's writes only because the file is reread at
  // each call.
  HostSettings first(path), second(path);
  EXPECT_TRUE(first.WriteInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left", 5));
  EXPECT_EQ(second.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), 5);
  EXPECT_TRUE(second.WriteInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Top", 6));
  EXPECT_EQ(first.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), 5);
  EXPECT_EQ(first.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Top"), 6);
}

// The file is the settings file of earlier versions (Qt's INI files):
// its values read the same, and what a write does not touch - other
// sections and keys, values of other kinds - stays.
TEST_F(HostSettingsTest, ReadsEarlierFilesAndKeepsWhatItDoesNotKnow) {
  ASSERT_TRUE(QDir().mkpath(dir_));
  const QString path = dir_ + "/settings.ini";
  // The file mixes a comment line ending in CRLF, backslash-separated keys, and spaces around a
  // key and its value.
  WriteText(path,
            "; written by hand\r\n"
            "[General]\nwindow=big\n\n"
            "[TRVXnml]\nInterfaces\\TRVXnml\\Geometry\\Left=17\n  Interfaces/TRVXnml/Geometry/Top = 23 \n");
  HostSettings s(path);
  EXPECT_EQ(s.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), 17);
  EXPECT_EQ(s.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Top"), 23);
  // "big" is not an integer, so reading it gives nothing.
  EXPECT_EQ(s.ReadInteger("General", "window"), std::nullopt) << "not an integer";
  EXPECT_TRUE(s.WriteInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Width", 600));
  // After the write, the comment line is gone, both keys are written with backslashes and no
  // spaces, Width is appended, and the General section stays.
  EXPECT_EQ(ReadText(path),
            "[General]\nwindow=big\n\n"
            "[TRVXnml]\nInterfaces\\TRVXnml\\Geometry\\Left=17\n"
            "Interfaces\\TRVXnml\\Geometry\\Top=23\nInterfaces\\TRVXnml\\Geometry\\Width=600\n");
  // Hidden entries are listed too, so a leftover temporary file would show here.
  EXPECT_EQ(QDir(dir_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"settings.ini"})
      << "no temporary file left";
}

// What is not a settings file this host can read is never written over,
// whatever the module asks; the problem is told in a few words.
TEST_F(HostSettingsTest, NeverWritesOverWhatIsNotASettingsFile) {
  ASSERT_TRUE(QDir().mkpath(dir_ + "/folder.ini"));
  // Each case pairs some content with the reason Problem gives. big.ini holds 4 + 1048576 bytes,
  // just over 1 MiB.
  const struct {
    const char* name;
    std::string content;
    std::string problem;
  } cases[] = {
      {"image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it is not text"},
      {"latin1.ini", "[caf\xe9]\n", "it is not text"},
      {"notes.txt", "[TRVXnml]\nleft: 17\n", "line 2 is not a section, a setting or a comment"},
      {"big.ini", "[a]\n" + std::string(1 << 20, ';'), "larger than 1 MiB"},
      {"folder.ini", "", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir_ + "/" + c.name;
    // folder.ini already exists as a folder, so nothing is written to it.
    if (std::string(c.name) != "folder.ini") WriteText(path, c.content);
    EXPECT_EQ(HostSettings::Problem(path), c.problem);
    HostSettings s(path);
    EXPECT_FALSE(s.WriteInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left", 1));
    // The failed write reports the same reason behind a fixed prefix.
    EXPECT_EQ(s.WriteError(), "not a settings file any more: " + c.problem);
    if (std::string(c.name) != "folder.ini") {
      EXPECT_EQ(ReadText(path), c.content) << "written over";
    }
  }
  // A path that does not exist has no problem; the write will make it.
  EXPECT_EQ(HostSettings::Problem(dir_ + "/none.ini"), "") << "a new file is made";
  // Problem reports nothing for a missing path even when its parent is a regular file.
  EXPECT_EQ(HostSettings::Problem(dir_ + "/image.png/none.ini"), "");
}

TEST(HostSettings, DefaultFileIsUnderTheUsersConfiguration) {
  // Only the end of the path is checked, since the user's configuration folder differs between
  // systems.
  EXPECT_TRUE(HostSettings::DefaultPath().endsWith("/trvxnml/settings.ini"));
}

}  // namespace
}  // namespace hostapp::panel
