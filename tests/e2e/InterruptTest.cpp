// `trvxnml convert` stopped by a real signal in the middle of writing an
// output file. The process is held at the fsync of its second target's
// write (tests/preload/HoldAtFsync.cpp) - after the module announced the
// file and wrote its bytes, before the file got its name - or at the flush
// of its directory right after the rename, and signalled there. SIGINT,
// SIGTERM and SIGHUP end the command with 128 + the signal's number and one
// line saying whether the file was written, leaving no trace of an
// unfinished file, also where the module writes through a hidden named
// temporary file from the start (no /proc); SIGKILL leaves at most the
// empty reservation of a new name. A signal ignored from the start stays
// ignored. The first target's output, an existing file of the same name
// and the inputs stay as they were.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "hostapp/xnml/XnmlReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/hostapp/HeldRun.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::Contents;
using trvx::test::Ended;
using trvx::test::HeldRun;
using trvx::test::LastLine;
using trvx::test::ReadFileBytes;
using trvx::test::TempDir;
using trvx::test::WaitFor;

int RunTrvxnml(const std::string& args) {
  return std::system((std::string("'") + TRVX_TEST_HOST_EXE + "' " + args + " >/dev/null 2>&1")
                         .c_str());
}

enum class Output {
  NewName,      // a generated name, reserved empty (an existing file takes the plain name)
  Replacement,  // --overwrite: the existing file is being replaced
  Explicit,     // an explicit output path naming an existing empty file of the user's
};

struct Case {
  const char* name;
  Output output;
  std::vector<int> sent;        // in this order; the last one ends the run
  bool afterRename = false;     // held once the output has its name
  bool withoutProc = false;     // the module writes through a hidden named file
  std::vector<int> ignored{};   // ignored from the start
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string NameOf(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
}

class Interrupt : public ::testing::TestWithParam<Case> {};

TEST_P(Interrupt, LeavesNoUnfinishedFileAndKeepsEveryOtherFile) {
  const Case& c = GetParam();
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer runtime in trvxnml reads /proc as it starts.
  if (c.withoutProc) GTEST_SKIP() << "a sanitizer build cannot run without /proc";
#endif
  TempDir tmp;
  const std::string demo = tmp / "demo", out = tmp.MakeDir("out");
  ASSERT_EQ(RunTrvxnml("sample '" + demo + "'"), 0);
  // The second target's plain output name is taken by a file of the user's.
  const std::string existing = tmp.Touch("out/frame03_rgb_n_w.xnml", "existing output");
  const std::string userEmpty = tmp.Touch("out/explicit.xnml");
  const std::string first = demo + "/xnml_frame02.xisf", second = demo + "/xnml_frame03_rgb.xisf";

  std::vector<std::string> args = {"convert", "--module", TRVX_TEST_MODULE_PATH, "--console-log",
                                   tmp / "console.log"};
  std::string writing;  // the second target's output
  switch (c.output) {
    case Output::NewName:
      args.insert(args.end(), {"--output-dir", out, first, second});
      writing = out + "/frame03_rgb_n_w_1.xnml";
      break;
    case Output::Replacement:
      args.insert(args.end(), {"--overwrite", "--output-dir", out, first, second});
      writing = existing;
      break;
    case Output::Explicit:
      std::ofstream(tmp / "rows.json") << R"({"outputDirectory": ")" << out
                                       << R"(", "targetItems": [[")" << first << R"(", ""], [")"
                                       << second << R"(", ")" << userEmpty << R"("]]})";
      args.insert(args.end(), {"--instance", tmp / "rows.json"});
      writing = userEmpty;
      break;
  }
  const auto inputsBefore = Contents(demo);
  const auto outputsBefore = Contents(out);

  const std::string hold = c.afterRename ? "TRVX_HOLD_DIRECTORY_FSYNC=2" : "TRVX_HOLD_FSYNC=2";
  HeldRun run(args, tmp / "run",
              {.hold = {hold, "TRVX_HOLD_MARKER=" + tmp / "held"},
               .ignoredSignals = c.ignored,
               .withoutProc = c.withoutProc});
  ASSERT_TRUE(run.Started());
  const std::string announced = "Writing output file: <raw>" + writing + "</raw>";
  ASSERT_TRUE(WaitFor([&] {
    return run.HasEnded() ||
           (fs::exists(tmp / "held") &&
            ReadFileBytes(tmp / "console.log").find(announced) != std::string::npos);
  })) << "never held while writing " << writing << "\n"
      << ReadFileBytes(tmp / "console.log") << ReadFileBytes(tmp / "run.err");
  if (c.withoutProc && run.HasEnded() && run.Wait().status == trvx::test::kCannotHideProc)
    GTEST_SKIP() << "cannot hide /proc in a mount namespace (needs root)";
  ASSERT_FALSE(run.HasEnded()) << ReadFileBytes(tmp / "run.err");
  for (int signal : c.sent) run.Signal(signal);
  const Ended ended = run.Wait();
  const std::string err = ReadFileBytes(tmp / "run.err");
  const int ending = c.sent.back();

  auto outputs = Contents(out);
  // The first target's output is complete.
  ASSERT_TRUE(outputs.count("frame02_n_w.xnml")) << err;
  EXPECT_NO_THROW(hostapp::ReadXnmlFile(out + "/frame02_n_w.xnml"));
  outputs.erase("frame02_n_w.xnml");
  auto expected = outputsBefore;
  if (ending == SIGKILL) {
    EXPECT_FALSE(ended.exited);
    EXPECT_EQ(ended.status, SIGKILL);
    // Killed outright: only the empty reservation of a new name may remain.
    if (c.output == Output::NewName) expected["frame03_rgb_n_w_1.xnml"] = "";
  } else {
    EXPECT_TRUE(ended.exited) << "killed by signal " << ended.status;
    EXPECT_EQ(ended.status, 128 + ending);
    EXPECT_EQ(LastLine(err), "trvxnml: interrupted by " + NameOf(ending) + "; " + writing +
                                 (c.afterRename ? " was written" : " was not written"))
        << err;
  }
  if (c.afterRename) {
    // Complete at its name, as the last line says.
    const std::string name = fs::path(writing).filename().string();
    EXPECT_TRUE(outputs.count(name)) << err;
    EXPECT_NO_THROW(hostapp::ReadXnmlFile(writing));
    outputs.erase(name);
    expected.erase(name);
  }
  // Nothing else: no hidden temporary file, no truncated file, nothing lost.
  EXPECT_EQ(outputs, expected) << err;
  EXPECT_EQ(Contents(demo), inputsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, Interrupt,
    ::testing::Values(
        Case{"SigintNewName", Output::NewName, {SIGINT}},
        Case{"SigtermNewName", Output::NewName, {SIGTERM}},
        Case{"SighupNewName", Output::NewName, {SIGHUP}},
        Case{"SigintReplacement", Output::Replacement, {SIGINT}},
        Case{"SigtermExplicitPath", Output::Explicit, {SIGTERM}},
        Case{"SigkillNewName", Output::NewName, {SIGKILL}},
        Case{"SigkillReplacement", Output::Replacement, {SIGKILL}},
        Case{"SigintNewNameWithoutProc", Output::NewName, {SIGINT}, false, true},
        Case{"SigtermReplacementWithoutProc", Output::Replacement, {SIGTERM}, false, true},
        Case{"SighupExplicitPathWithoutProc", Output::Explicit, {SIGHUP}, false, true},
        Case{"SigintAfterTheRenameNewName", Output::NewName, {SIGINT}, true},
        Case{"SigtermAfterTheRenameReplacement", Output::Replacement, {SIGTERM}, true},
        Case{"SighupAfterTheRenameWithoutProc", Output::Explicit, {SIGHUP}, true, true},
        Case{"IgnoredSigintAndSighupStayIgnored", Output::NewName, {SIGINT, SIGHUP, SIGTERM},
             false, false, {SIGINT, SIGHUP}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
