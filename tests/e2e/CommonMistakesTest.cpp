// The common mistakes each get one line naming the file and what it is:
// inspecting what is not XNML, and asking for a panel window where none can
// open.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;

using trvx::test::Cli;
using trvx::test::Outcome;
using trvx::test::Trvxnml;

TEST_F(Cli, InspectSaysWhatAFileIsWhenItIsNoXnml) {
  ASSERT_EQ(Trvxnml("sample " + Quoted("demo"), dir_).status, 0);
  std::ofstream(Path("frame.fits")) << "SIMPLE  =                    T";
  std::ofstream(Path("picture.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n";
  std::ofstream(Path("notes.xnml")) << "plain text";
  std::ofstream(Path("cut.xnml")) << "<?xml version=\"1.0\"?><xnml";
  const struct {
    std::string name;
    std::string cause;
  } cases[] = {
      {"demo", "is a folder, not an XNML file"},
      {"demo/xnml_frame02.xisf", "not an XNML file: it starts like an XISF image"},
      {"frame.fits", "not an XNML file: it starts like a FITS image"},
      {"picture.png", "not an XNML file: it starts like a PNG image"},
      {"notes.xnml", "not an XNML file: it is not XML text"},
      {"missing.xnml", "no such file"},
      {"cut.xnml", "damaged XNML file: malformed XML at line 1: unclosed token"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Trvxnml("inspect " + Quoted(c.name), dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "trvxnml: " + Path(c.name) + ": " + c.cause + "\n");
    EXPECT_EQ(r.out, "");
    const Outcome json = Trvxnml("inspect --json " + Quoted(c.name), dir_);
    EXPECT_EQ(nlohmann::json::parse(json.out)["error"], c.cause);
  }
}

// Without a display, and with one that cannot be opened, a window is
// refused in one line (Qt would end the program with SIGABRT); a script or
// a screenshot still runs offscreen.
TEST_F(Cli, APanelWindowWithoutADisplayIsOneLine) {
  const std::string panel = "panel --settings " + Quoted("s.ini");
  for (const std::string display : {"env -u DISPLAY -u WAYLAND_DISPLAY",
                                    "env -u WAYLAND_DISPLAY DISPLAY=:97531"}) {
    SCOPED_TRACE(display);
    // Trvxnml() runs the command line through the shell: `env` goes first.
    const std::string cmd = "cd '" + dir_.string() + "' && " + display + " '" +
                            TRVX_TEST_HOST_EXE + "' " + panel + " >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_EQ(trvx::test::ReadFileBytes(Path("err.txt")),
              "trvxnml panel: no display; set DISPLAY, or use --script / --screenshot\n");
    const std::string shot = "cd '" + dir_.string() + "' && " + display + " '" +
                             TRVX_TEST_HOST_EXE + "' " + panel + " --screenshot shot.png 2>err.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(shot.c_str())), 0)
        << trvx::test::ReadFileBytes(Path("err.txt"));
    EXPECT_TRUE(fs::exists(Path("shot.png")));
    fs::remove(Path("shot.png"));
  }
}

}  // namespace
