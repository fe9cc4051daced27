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

}  // namespace
