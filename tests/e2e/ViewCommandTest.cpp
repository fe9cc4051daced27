// `trvxnml view` through the real programs: trvxnml checks the options and
// starts trvxnml-view, which reads the files the real module wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;

using trvx::test::Cli;
using trvx::test::Entries;
using trvx::test::Outcome;
using trvx::test::ReadFileBytes;
using trvx::test::Trvxnml;

// Width and height from a PNG file's header; 0 x 0 when it is not one.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
  const std::string b = ReadFileBytes(path);
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto be32 = [&](size_t i) {
    return uint32_t(uint8_t(b[i])) << 24 | uint32_t(uint8_t(b[i + 1])) << 16 |
           uint32_t(uint8_t(b[i + 2])) << 8 | uint32_t(uint8_t(b[i + 3]));
  };
  return {be32(16), be32(20)};
}

class View : public Cli {
 protected:
  // The demo set converted by the module: frame02 (gray), frame03_rgb, ref_frame.
  void SetUp() override {
    Cli::SetUp();
    ASSERT_EQ(Trvxnml("sample " + Quoted("demo"), dir_).status, 0);
    const Outcome convert =
        Trvxnml("convert --output-dir " + Quoted("out") + " " + Quoted("demo") + "/xnml_*.xisf", dir_);
    ASSERT_EQ(convert.status, 0) << convert.err;
    fs::create_directories(dir_ / "pics");
    const std::string good = ReadFileBytes(dir_ / "out/frame02_n_w.xnml");
    std::ofstream(dir_ / "out/damaged.xnml", std::ios::binary) << good.substr(0, good.size() / 2);
  }
  std::string Xnml(const std::string& name) const { return Quoted("out/" + name); }
  std::string Pic(const std::string& name) const { return Quoted("pics/" + name); }
};

// With --png and a single RGB file, trvxnml prints only the picture's path and writes exactly that
// one PNG.
TEST_F(View, PngWritesThePictureOfOneFile) {
  const Outcome r = Trvxnml("view --png " + Pic("rgb.png") + " " + Xnml("frame03_rgb_n_w.xnml"), dir_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Path("pics/rgb.png") + "\n");
  EXPECT_EQ(r.err, "") << "no notices of Qt's own";
  // PngSize returns 0 x 0 for anything that is not a PNG, so both checks below also fail on an
  // unreadable file.
  const auto [w, h] = PngSize(dir_ / "pics/rgb.png");
  EXPECT_GT(w, 3 * 320u) << "three channels side by side";
  EXPECT_GT(h, 320u);
  // Entries lists what is left in pics; only rgb.png may be there, so the run leaves no helper or
  // temporary file behind.
  EXPECT_EQ(Entries(dir_ / "pics"), std::vector<std::string>{"rgb.png"});
}

// With --sheet, three files fit on one sheet, and the summary line gives the range shown and the
// batch size: "files 1 to 3 of 3".
TEST_F(View, SheetWritesOneSheetOfTheBatch) {
  const Outcome r = Trvxnml("view --sheet " + Pic("sheet.png") + " " + Xnml("frame02_n_w.xnml") +
                                " " + Xnml("frame03_rgb_n_w.xnml") + " " + Xnml("ref_frame_n_w.xnml"),
                            dir_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Path("pics/sheet.png") + ": files 1 to 3 of 3\n");
  // A width above zero only proves that the file starts with a valid PNG header; its size depends
  // on the sheet layout.
  EXPECT_GT(PngSize(dir_ / "pics/sheet.png").first, 0u);
  EXPECT_EQ(Entries(dir_ / "pics"), std::vector<std::string>{"sheet.png"});
}

// Each input is refused: a truncated XNML, and a raw XISF input that is not XNML at all. Both must
// produce the same "damaged XNML file" prefix.
TEST_F(View, ADamagedOrForeignFileGetsOneLineAndNoPicture) {
  // An existing picture that a failed view must leave as it was.
  std::ofstream(dir_ / "pics/keep.png") << "an older picture";
  for (const std::string& file : {std::string("out/damaged.xnml"), std::string("demo/xnml_frame02.xisf")}) {
    const Outcome png = Trvxnml("view --png " + Pic("new.png") + " " + Quoted(file), dir_);
    EXPECT_EQ(png.status, 1) << file;
    EXPECT_EQ(png.out, "") << file;
    // rfind(prefix, 0) == 0 checks only that the message starts with this text; the reason after
    // it may vary.
    EXPECT_EQ(png.err.rfind("trvxnml view: " + Path(file) + ": damaged XNML file: ", 0), 0u) << png.err;
    // Exactly one newline means a single line of error output.
    EXPECT_EQ(std::count(png.err.begin(), png.err.end(), '\n'), 1) << png.err;
    // The second run names the existing keep.png as its output, so it tests that a refusal never
    // overwrites a file that is already there.
    const Outcome over = Trvxnml("view --png " + Pic("keep.png") + " " + Quoted(file), dir_);
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(ReadFileBytes(dir_ / "pics/keep.png"), "an older picture") << "left as it was";
  }
  // A sheet whose only input is damaged also fails, with status 1.
  const Outcome sheet = Trvxnml("view --sheet " + Pic("all.png") + " " + Xnml("damaged.xnml"), dir_);
  EXPECT_EQ(sheet.status, 1);
  // Only keep.png remains: no new.png, no all.png and no partial file from any of the failed runs.
  EXPECT_EQ(Entries(dir_ / "pics"), std::vector<std::string>{"keep.png"}) << "nothing else, no temporary";
}

// With one good file and one damaged file, the sheet is still written and counts both files ("1 to
// 2 of 2"), but the exit status is 1 and the damaged file is named on stderr.
TEST_F(View, ASheetShowsTheRestAndSaysWhichFileItCouldNotRead) {
  const Outcome r = Trvxnml("view --sheet " + Pic("sheet.png") + " " + Xnml("frame02_n_w.xnml") +
                                " " + Xnml("damaged.xnml"),
                            dir_);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("trvxnml view: " + Path("out/damaged.xnml") + ": damaged XNML file: ", 0), 0u)
      << r.err;
  EXPECT_EQ(r.out, Path("pics/sheet.png") + ": files 1 to 2 of 2\n");
}

// Status 2 marks option errors found before anything is read; status 1 marks refusals found while
// checking paths. Messages are matched as substrings, so the surrounding text may differ.
TEST_F(View, UsageAndRefusals) {
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"view", 2, "FILE is required"},
      {"view --png a.png --sheet b.png " + Xnml("frame02_n_w.xnml"), 2,
       "trvxnml: --png and --sheet cannot be given together; try 'trvxnml view --help'"},
      {"view --png a.png " + Xnml("frame02_n_w.xnml") + " " + Xnml("ref_frame_n_w.xnml"), 2,
       "trvxnml: --png writes the picture of one file, not 2; use --sheet for several"},
      {"view --png " + Xnml("frame02_n_w.xnml") + " " + Xnml("frame02_n_w.xnml"), 1,
       "trvxnml view: " + Path("out/frame02_n_w.xnml") +
           ": the picture would replace the input file " + Path("out/frame02_n_w.xnml")},
      {"view --png " + Quoted("nowhere/a.png") + " " + Xnml("frame02_n_w.xnml"), 1,
       "trvxnml view: " + Path("nowhere/a.png") +
           ": cannot write the picture: No such file or directory"},
  };
  // A snapshot of frame02 proves that the case where the picture would replace its own input
  // leaves the file byte for byte unchanged.
  const std::string before = ReadFileBytes(dir_ / "out/frame02_n_w.xnml");
  for (const Case& c : cases) {
    const Outcome r = Trvxnml(c.args, dir_);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
  EXPECT_EQ(ReadFileBytes(dir_ / "out/frame02_n_w.xnml"), before);
}

TEST_F(View, AWindowNeedsADisplay) {
  // Without one, whatever the session this test runs in.
  std::vector<std::pair<std::string, std::string>> saved;
  // Any display variables that are set are saved so they can be restored. Unset ones stay unset
  // afterwards, because only saved names are set again.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const Outcome r = Trvxnml("view " + Xnml("frame02_n_w.xnml"), dir_);
  // Restored straight after the run, before any expectation, so a failing check cannot leave the
  // display settings removed for later tests.
  for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
  // Status 2, the same code as the option errors, because a window cannot be shown without a
  // display.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "trvxnml view: no display; set DISPLAY, or write pictures with --png / --sheet\n");
}

}  // namespace
