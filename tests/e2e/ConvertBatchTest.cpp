// `trvxnml convert` as a batch tool: a bad target never stops the batch,
// folders give their xnml_* images in the panel list's order, errors go to
// stderr, a progress bar only on a terminal, a summary, a note on re-runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/trvxnml/RunCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/hostapp/TargetFixtures.h"
#include "tests/support/hostapp/TerminalRun.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;

using trvx::test::Cli;
using trvx::test::Outcome;
using trvx::test::ReadFileBytes;
using trvx::test::Trvxnml;

// `trvxnml ARGS` with stdout and stderr each a pipe, as in `... | less`.
Outcome ThroughPipes(const std::string& args, const fs::path& dir) {
  const std::string d = dir.string();
  const std::string cmd = "cd '" + d + "' && ( ( '" + TRVX_TEST_HOST_EXE + "' " + args +
                          " </dev/null; echo $? >status.txt ) | cat >out.txt ) 2>&1 | cat >err.txt";
  Outcome r;
  if (std::system(cmd.c_str()) != 0) return r;
  r.status = std::stoi(ReadFileBytes(d + "/status.txt"));
  r.out = ReadFileBytes(d + "/out.txt");
  r.err = ReadFileBytes(d + "/err.txt");
  return r;
}

// The targets a run began, from its "[i/N] Creating xnml for PATH" lines.
std::vector<std::string> Begun(const std::string& out) {
  std::vector<std::string> paths;
  const std::regex line(R"(\[\d+/\d+\] Creating xnml for ([^\r\n]*))");
  for (std::sregex_iterator i(out.begin(), out.end(), line), end; i != end; ++i)
    paths.push_back((*i)[1]);
  return paths;
}

// Runs in the test's folder, so that relative names are as a user types them.
class Batch : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    cd_.emplace(dir_.string());
    ASSERT_EQ(Trvxnml("sample demo", dir_).status, 0);
  }
  void TearDown() override {
    cd_.reset();
    Cli::TearDown();
  }
  std::string Good() const { return Path("demo/xnml_frame02.xisf"); }
  std::optional<trvx::test::ScopedChdir> cd_;
};

// One run over a good target, a missing one, a truncated one, a folder, a
// file no format reads and an image that is no TRV image: each bad one is
// one line on stderr naming it, the rest are converted in order, and the
// count closes the run with status 3.
TEST_F(Batch, ABadTargetNeverStopsTheBatch) {
  const std::string bytes = ReadFileBytes(Good());
  fs::create_directories(Path("folder/sub"));
  fs::copy_file(Path("demo/xnml_ref_frame.xisf"), Path("folder/xnml_ref_frame.xisf"));
  fs::copy_file(Path("demo/xnml_frame03_rgb.xisf"), Path("folder/sub/xnml_frame03_rgb.xisf"));
  std::ofstream(Path("folder/notes.txt")) << "not a target";
  std::ofstream(Path("xnml_cut.xisf"), std::ios::binary) << bytes.substr(0, bytes.size() - 100);
  std::ofstream(Path("frame.fits")) << "SIMPLE  = T";
  const float pixel = 0.5f;
  hostapp::WriteXisf(Path("xnml_plain.xisf"), 1, 1, 1, hostapp::ColorSpace::Gray, &pixel, {});
  const struct {
    std::string argument;
    std::string err;     // its lines on stderr
    std::string output;  // the file it makes in out/
  } rows[] = {
      {"demo/xnml_frame02.xisf", "", "frame02_n_w.xnml"},
      {"demo/missing.xisf", "trvxnml: demo/missing.xisf: no such file; skipped\n", ""},
      {"xnml_cut.xisf",
       "trvxnml: xnml_cut.xisf: " + hostapp::ExamineTarget("xnml_cut.xisf").problem + "; skipped\n",
       ""},
      {"folder", "", "ref_frame_n_w.xnml"},
      {"frame.fits", "trvxnml: frame.fits: no installed image format reads '.fits' files; skipped\n",
       ""},
      {"xnml_plain.xisf",
       "**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.\n"
       "trvxnml: xnml_plain.xisf: not a TRV normalisation image: it has no TRVISREF keyword\n",
       ""},
  };
  EXPECT_EQ(hostapp::ExamineTarget("xnml_cut.xisf").problem.rfind("damaged XISF file: data block", 0),
            0u);
  std::string args = "convert -o out";
  std::string skippedLines, moduleLines, out;
  for (const auto& row : rows) {
    args += " " + row.argument;
    (row.err.starts_with("trvxnml:") ? skippedLines : moduleLines) += row.err;
  }
  const Outcome r = Trvxnml(args, dir_);
  EXPECT_EQ(r.status, 3);
  // The check's lines before the run, the module's during it, the count last.
  EXPECT_EQ(r.err, skippedLines + moduleLines + "trvxnml: 2 of 6 targets converted\n");
  EXPECT_EQ(Begun(r.out), (std::vector<std::string>{Good(), Path("folder/xnml_ref_frame.xisf"),
                                                    Path("xnml_plain.xisf")}));
  EXPECT_EQ(r.out.find("**ERROR**"), std::string::npos) << "errors are not on stdout";
  std::vector<std::string> made;
  for (const auto& row : rows)
    if (!row.output.empty()) made.push_back(row.output);
  std::sort(made.begin(), made.end());
  EXPECT_EQ(trvx::test::Entries(Path("out")), made);
  EXPECT_EQ(ReadFileBytes(Path("xnml_cut.xisf")).size(), bytes.size() - 100);
}

// `convert DIR` converts in the order of the panel's list after DIR is
// dropped on it; -r as a drop with the modifier.
TEST_F(Batch, AFolderGivesTheTargetsOfTheSameFolderDroppedOnThePanel) {
  const std::string d = Path("lights");
  for (const char* name :
       {"xnml_b.xisf", "xnml_B.xisf", "xnml_a.xisf", "xnml_\xEF\xBD\x9E.xisf",
        "xnml_\xF0\x9F\x98\x80.xisf", "xnml_.xisf", "XNML_c.xisf", "sub/xnml_s.xisf",
        "sub/deeper/xnml_t.xisf", "sub/frame.xisf"}) {
    fs::create_directories(fs::path(d + "/" + name).parent_path());
    fs::copy_file(Good(), d + "/" + name);
  }
  fs::create_symlink(Path("demo/xnml_ref_frame.xisf"), d + "/xnml_link.xisf");
  for (const bool recursive : {false, true}) {
    SCOPED_TRACE(recursive ? "recursive" : "flat");
    std::ofstream(Path("drop.panel"))
        << "drop TargetImages_TreeBox " << (recursive ? "--meta " : "") << "\"" << d
        << "\"\nstate\n";
    const Outcome panel = Trvxnml("panel --settings " + Quoted("s.ini") + " --script " +
                                      Quoted("drop.panel"), dir_);
    ASSERT_EQ(panel.status, 0) << panel.err;
    const nlohmann::json state = nlohmann::json::parse(panel.out);
    std::vector<std::string> listed;
    for (const auto& row : state["instance"]["targetItems"]) listed.push_back(row[0]);
    ASSERT_EQ(listed.size(), recursive ? 9u : 7u) << panel.out;

    fs::remove_all(Path("out"));
    const Outcome convert =
        Trvxnml(std::string("convert -f -o out ") + (recursive ? "-r " : "") + Quoted("lights"), dir_);
    EXPECT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(Begun(convert.out), listed);
  }
}

// Folders mix with files: each folder's targets stand where the folder
// stands, the files as they are named.
TEST_F(Batch, FoldersStandWhereTheyAreNamedAmongFiles) {
  fs::create_directories(Path("f"));
  fs::copy_file(Path("demo/xnml_ref_frame.xisf"), Path("f/xnml_2.xisf"));
  fs::copy_file(Path("demo/xnml_ref_frame.xisf"), Path("f/xnml_1.xisf"));
  fs::create_directories(Path("empty"));
  const Outcome r =
      Trvxnml("convert -f -o out demo/xnml_frame03_rgb.xisf f demo/xnml_frame02.xisf empty", dir_);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Begun(r.out), (std::vector<std::string>{Path("demo/xnml_frame03_rgb.xisf"),
                                                    Path("f/xnml_1.xisf"), Path("f/xnml_2.xisf"),
                                                    Good()}));
  EXPECT_EQ(r.err, "trvxnml: empty: no xnml_* images in this folder (-r searches its subfolders)\n");
}

// On a terminal: the bar at the bottom, redrawn in place, the module's
// lines above it, the red lines in red, and a summary of a complete run.
TEST_F(Batch, ATerminalShowsTheBarAndTheSummary) {
  const trvx::test::TerminalOutcome r =
      trvx::test::TrvxnmlOnTerminal({"convert", "-o", "out", "demo"}, dir_.string());
  EXPECT_EQ(r.status, 0) << r.text;
  EXPECT_NE(r.text.find("\r[" + std::string(24, '.') + "] 0/3 targets  0 B read"),
            std::string::npos)
      << r.text;
  EXPECT_TRUE(std::regex_search(r.text, std::regex(R"(\r\[#+\.*\] 2/3 targets  [0-9.]+ KiB read  )"
                                                   R"([0-9.]+ [KM]iB/s  0:0\d elapsed  0:0\d left)")))
      << r.text;
  EXPECT_NE(r.text.find("\r\x1b[K[3/3] Creating xnml for "), std::string::npos) << r.text;
  EXPECT_TRUE(std::regex_search(
      r.text, std::regex("\r\x1b\\[Ktrvxnml: 3 of 3 targets converted in \\d+\\.\\d s "
                         "\\(\\d+ KiB read, \\d+ KiB written\\)\r\n$")))
      << r.text;

  // An error in red, unless NO_COLOR says otherwise; the summary counts.
  const float pixel = 0.5f;
  hostapp::WriteXisf(Path("xnml_plain.xisf"), 1, 1, 1, hostapp::ColorSpace::Gray, &pixel, {});
  for (const bool noColor : {false, true}) {
    const trvx::test::TerminalOutcome e = trvx::test::TrvxnmlOnTerminal(
        {"convert", "-o", "out", "xnml_plain.xisf"}, dir_.string(),
        noColor ? std::vector<std::string>{"NO_COLOR=1"} : std::vector<std::string>{});
    EXPECT_EQ(e.status, 3);
    EXPECT_EQ(e.text.find("\x1b[31m**ERROR** TRVXnml failed") != std::string::npos, !noColor)
        << e.text;
    EXPECT_NE(e.text.find("**ERROR** TRVXnml failed to read TRVISREF"), std::string::npos);
    EXPECT_TRUE(e.text.ends_with("trvxnml: 0 of 1 targets converted\r\n")) << e.text;
  }
}

// Through pipes: neither the bar nor any control sequence, and no summary
// of a complete run; the red lines on stderr without their colour.
TEST_F(Batch, PipesGetNoBarAndNoControlSequences) {
  const float pixel = 0.5f;
  hostapp::WriteXisf(Path("xnml_plain.xisf"), 1, 1, 1, hostapp::ColorSpace::Gray, &pixel, {});
  const Outcome r = ThroughPipes("convert -o out demo xnml_plain.xisf", dir_);
  EXPECT_EQ(r.status, 3);
  for (const std::string& text : {r.out, r.err}) {
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
  }
  EXPECT_EQ(Begun(r.out).size(), 4u) << r.out;
  EXPECT_EQ(r.err,
            "**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.\n"
            "trvxnml: xnml_plain.xisf: not a TRV normalisation image: it has no TRVISREF keyword\n"
            "trvxnml: 3 of 4 targets converted\n");
  const Outcome complete = ThroughPipes("convert -f -o out demo", dir_);
  EXPECT_EQ(complete.status, 0);
  EXPECT_EQ(complete.err, "");
}

// --quiet: errors and the summary only, on a terminal and in a pipe.
TEST_F(Batch, QuietShowsErrorsAndTheSummaryOnly) {
  const Outcome piped = ThroughPipes("convert -q -o out demo/missing.xisf demo", dir_);
  EXPECT_EQ(piped.status, 3);
  EXPECT_EQ(piped.out, "");
  EXPECT_EQ(piped.err,
            "trvxnml: demo/missing.xisf: no such file; skipped\ntrvxnml: 3 of 4 targets converted\n");
  const trvx::test::TerminalOutcome shown =
      trvx::test::TrvxnmlOnTerminal({"convert", "--quiet", "-f", "-o", "out", "demo"}, dir_.string());
  EXPECT_EQ(shown.status, 0);
  EXPECT_TRUE(std::regex_match(shown.text, std::regex("trvxnml: 3 of 3 targets converted in "
                                                      "\\d+\\.\\d s \\(64 KiB read, \\d+ KiB "
                                                      "written\\)\r\n")))
      << shown.text;
}

// A re-run finds the names taken: one note says so; --overwrite replaces.
TEST_F(Batch, AReRunSaysOnceThatOutputsGotASuffix) {
  ASSERT_EQ(Trvxnml("convert -o out demo", dir_).status, 0);
  const Outcome again = Trvxnml("convert -o out demo", dir_);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err,
            "trvxnml: 3 outputs got a _1 suffix because their names exist; --overwrite replaces "
            "them\n");
  EXPECT_TRUE(fs::exists(Path("out/frame02_n_w_1.xnml")));
  const Outcome quiet = Trvxnml("convert -q -o out demo", dir_);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "") << "a note, not an error";
  const Outcome replaced = Trvxnml("convert -f -o out demo", dir_);
  EXPECT_EQ(replaced.status, 0);
  EXPECT_EQ(replaced.err, "");
  EXPECT_EQ(trvx::test::Entries(Path("out")).size(), 9u);
}

}  // namespace
