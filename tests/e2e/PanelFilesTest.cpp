// What the panel host writes - pictures, instance files, its settings -
// appears whole or not at all: a full disk leaves the files at the names as
// they were and fails the run, a name as long as the system allows works,
// links are followed, and a file that is not a settings file is never
// taken for one.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;

using trvx::test::Cli;
using trvx::test::Entries;
using trvx::test::Outcome;
using trvx::test::ReadFileBytes;
using trvx::test::Trvxnml;

class PanelFiles : public Cli {
 protected:
  // Runs `script` with the settings in the test's folder unless `options`
  // name others.
  Outcome Panel(const std::string& script, const std::string& options = "") {
    std::ofstream(Path("script.panel")) << script;
    const std::string settings =
        options.find("--settings") == std::string::npos ? " --settings " + Quoted("settings.ini")
                                                        : "";
    return Trvxnml("panel" + settings + " --script " + Quoted("script.panel") + " " + options,
                   dir_);
  }
};

std::string NoSpace() { return std::strerror(ENOSPC); }

TEST_F(PanelFiles, AFullDiskFailsTheRunAndKeepsTheFilesThere) {
  trvx::test::SmallDisk disk("128k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
  const std::string shot = disk / "shot.png", end = disk / "end.png", run = disk / "run.json";
  for (const std::string& path : {shot, end, run}) std::ofstream(path) << "old " << path;
  disk.FillLeaving(0);
  const Outcome o = Panel("screenshot " + shot + "\nexport " + run + "\n", "--screenshot " + end);
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("line 1: screenshot: " + shot + ": cannot write the picture: " + NoSpace() +
                       "\n"),
            std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("line 2: export: " + run + ": cannot write instance file: " + NoSpace() +
                       "\n"),
            std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("trvxnml panel: " + end + ": cannot write the picture: " + NoSpace() +
                       "\n"),
            std::string::npos)
      << o.err;
  for (const std::string& path : {shot, end, run}) EXPECT_EQ(ReadFileBytes(path), "old " + path);
  EXPECT_EQ(Entries(disk.Path()),
            (std::vector<std::string>{"end.png", "filler", "run.json", "shot.png"}));
}

// A valid name of 250 bytes is written like any other, and a link at the
// name stays while the file it names is replaced.
TEST_F(PanelFiles, LongNamesWorkAndLinksAreFollowed) {
  const std::string longName = std::string(246, 'x');
  fs::create_directory(Path("real"));
  for (const char* name : {"real/run.json", "real/shot.png"}) std::ofstream(Path(name)) << "old";
  fs::create_symlink("real/run.json", Path("run.json"));
  fs::create_symlink("real/shot.png", Path("shot.png"));
  const Outcome o =
      Panel("export " + Path(longName + ".json") + "\nexport " + Path("run.json") +
            "\nscreenshot " + Path(longName + ".png") + "\nscreenshot " + Path("shot.png") + "\n");
  EXPECT_EQ(o.status, 0) << o.err;
  for (const std::string& name : {longName + ".json", std::string("real/run.json")}) {
    SCOPED_TRACE(name);
    const Outcome convert = Trvxnml("convert --instance " + Quoted(name), dir_);
    EXPECT_EQ(convert.err, "trvxnml: No target images have been defined.\n") << "read back";
  }
  for (const std::string& name : {longName + ".png", std::string("real/shot.png")})
    EXPECT_EQ(ReadFileBytes(Path(name)).substr(1, 3), "PNG") << name;
  EXPECT_TRUE(fs::is_symlink(Path("run.json")));
  EXPECT_TRUE(fs::is_symlink(Path("shot.png")));
  EXPECT_EQ(Entries(Path("real")), (std::vector<std::string>{"run.json", "shot.png"}));
}

// A settings file is written over as a whole: what is not one this host
// can read (an image, other text) is refused before anything is written.
TEST_F(PanelFiles, WhatIsNotASettingsFileIsRefusedBeforeAnythingIsWritten) {
  ASSERT_EQ(Trvxnml("sample " + Quoted("demo"), dir_).status, 0);
  std::ofstream(Path("notes.txt")) << "Flats: 20\nDarks: 20\n";
  const struct {
    std::string name;
    std::string problem;
  } cases[] = {
      {"demo/xnml_frame02.xisf", "it is not text"},
      {"notes.txt", "line 1 is not a section, a setting or a comment"},
      {"demo", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = fs::is_regular_file(Path(c.name)) ? ReadFileBytes(Path(c.name)) : "";
    const Outcome o = Panel("move 5 5\nscreenshot " + Path("shot.png") + "\n",
                            "--settings " + Quoted(c.name) + " --console-log " + Quoted("log"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "trvxnml panel: " + Path(c.name) + ": cannot use it as the settings file: " +
                         c.problem + "\n");
    if (!before.empty()) {
      EXPECT_TRUE(ReadFileBytes(Path(c.name)) == before) << "written over";
    }
    EXPECT_FALSE(fs::exists(Path("shot.png"))) << "the script ran";
    EXPECT_FALSE(fs::exists(Path("log"))) << "the console log was opened";
  }
}

// A write of the settings that fails - here the module saving the window's
// place on a full disk - fails the run and keeps the file as it was.
TEST_F(PanelFiles, SettingsThatCannotBeWrittenFailTheRun) {
  trvx::test::SmallDisk disk("64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
  const std::string settings = disk / "settings.ini";
  const std::string before = "[TRVXnml]\nInterfaces\\TRVXnml\\Geometry\\Left=40\n";
  std::ofstream(settings) << before;
  disk.FillLeaving(0);
  const Outcome o = Panel("move 5 5\n", "--settings '" + settings + "'");
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.err.ends_with("trvxnml panel: " + settings +
                              ": cannot write the settings: " + NoSpace() + "\n"))
      << o.err;
  EXPECT_EQ(ReadFileBytes(settings), before);
  EXPECT_EQ(Entries(disk.Path()), (std::vector<std::string>{"filler", "settings.ini"}));
}

}  // namespace
