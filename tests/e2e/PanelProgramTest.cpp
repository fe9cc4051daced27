// `trvxnml-panel` as a program: its options (`--opt=value` and empty
// values), --help and --version, the script file it accepts, a missing or
// unusable display, and a scripted run stopped by a signal in the middle of
// `apply-global`, which must end as an interrupted `trvxnml convert` ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/hostapp/HeldRun.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::Ended;
using trvx::test::HeldRun;
using trvx::test::LastLine;
using trvx::test::Outcome;
using trvx::test::ReadFileBytes;
using trvx::test::WaitFor;

// Each test runs the panel program itself, not through trvxnml, in a folder of its own that
// already holds state.panel, a script of one `state` line.
class PanelProgram : public ::testing::Test {
 protected:
  // Written before every test, parameterized ones included; the first test reads it back at the
  // end to show that no option took it as its value.
  void SetUp() override { std::ofstream(dir_ / "state.panel") << "state\n"; }

  // Runs `ENV trvxnml-panel ARGS` in the test folder, at most 60 s.
  Outcome Panel(const std::string& args, const std::string& env = "") {
    // The env prefix comes before timeout, so what it sets or unsets reaches the panel through
    // timeout. A hung panel is killed after 60 s rather than stalling the suite. Both streams land
    // in files of the folder, rewritten on each call.
    const std::string cmd = "cd '" + dir_.string() + "' && " + env + " timeout -s KILL 60 '" +
                            TRVX_TEST_PANEL_EXE + "' " + args + " >stdout.txt 2>stderr.txt";
    // std::system gives a wait status; a run that did not exit normally, such as one killed by a
    // signal, is reported as -1 rather than as a code.
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(dir_ / "stdout.txt"),
            ReadFileBytes(dir_ / "stderr.txt")};
  }

  // The test's own folder, gone with everything in it after the test.
  trvx::test::TempDir tmp_;
  // Set from tmp_, so tmp_ must stay declared first: members are built in declaration order, and
  // the other order would ask a folder not yet made for its path.
  fs::path dir_{tmp_.Path()};
};

TEST_F(PanelProgram, ValuesGoWithEqualsOrApartAndAreNeverEmpty) {
  // Each row is an argument list, the status it must end with and the first line it must print on
  // stderr. A value joins its option with `=` or follows as the next argument. An empty value is
  // refused either way, and a missing value at the end of the list gets the shorter message.
  struct Case {
    const char* args;
    int status;
    const char* err;  // the first line on stderr, or "" for none
  } cases[] = {
      {"--script=state.panel --settings=s.ini", 0, ""},
      {"--script state.panel --settings s.ini --pixel-ratio=2", 0, ""},
      {"--console-log= --script state.panel", 2,
       "trvxnml panel: --console-log needs a value, not an empty one"},
      {"--settings= state.panel --script state.panel", 2,
       "trvxnml panel: --settings needs a value, not an empty one"},
      {"--script ''", 2, "trvxnml panel: --script needs a value, not an empty one"},
      {"--screenshot", 2, "trvxnml panel: --screenshot needs a value"},
      {"--pixel-ratio=0 --script state.panel", 2,
       "trvxnml panel: --pixel-ratio needs a number above 0 and at most 16, not '0'"},
      {"--scripts=state.panel", 2, "trvxnml panel: unknown option --scripts"},
  };
  for (const Case& c : cases) {
    const Outcome o = Panel(c.args);
    EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.err;
    // Only the first line is compared. When stderr is empty, find gives npos and substr keeps the
    // whole empty string, which matches a row's "".
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.err) << c.args;
    if (c.status == 0) {
      // A successful run executed state.panel, so its stdout begins with the state line's window
      // object.
      EXPECT_TRUE(o.out.starts_with("{\"window\":")) << c.args;
    }
  }
  // An empty value never takes the next argument: state.panel is no log.
  EXPECT_EQ(ReadFileBytes(dir_ / "state.panel"), "state\n");
}

TEST_F(PanelProgram, HelpAndVersion) {
  Outcome o = Panel("--help");
  EXPECT_EQ(o.status, 0);
  for (const char* option : {"--script", "--screenshot", "--pixel-ratio", "--settings",
                             "--console-log", "--module", "--version", "--script=FILE"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(Panel("-h").out, o.out);
  // `trvxnml panel --help` is the panel program's own text.
  const std::string viaTrvxnml = "cd '" + dir_.string() + "' && '" + TRVX_TEST_HOST_EXE +
                                 "' panel --help >host.txt 2>&1";
  // Both streams went to host.txt, so anything the host added on stderr would make it differ from
  // the panel's own stdout.
  EXPECT_EQ(WEXITSTATUS(std::system(viaTrvxnml.c_str())), 0);
  EXPECT_EQ(ReadFileBytes(dir_ / "host.txt"), o.out);

  o = Panel("--version");
  EXPECT_EQ(o.status, 0) << o.err;
  const std::string version = TRVX_TEST_PROJECT_VERSION;
  // The module's version is part of the line, so --version needs the module: naming one that does
  // not exist is a usage error that names its path.
  EXPECT_EQ(o.out, "trvxnml-panel " + version + " (module TRVXnml " + version + ")\n");
  EXPECT_EQ(Panel("-V").out, o.out);
  o = Panel("--version --module=/nonexistent/TRVXnml-pxm.so");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("/nonexistent/TRVXnml-pxm.so"), std::string::npos) << o.err;
}

TEST_F(PanelProgram, WithoutAUsableDisplayTheProgramSaysSo) {
  const std::string message =
      "trvxnml panel: no display; set DISPLAY, or use --script / --screenshot";
  // No display at all.
  Outcome o = Panel("--settings s.ini", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err.substr(0, o.err.find('\n')), message);
  // A display nobody serves: Qt would abort (status 134).
  int free = 90;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(free))) ++free;
  // Numbers from 90 up are tried until one has no X socket, so DISPLAY=:N names a display no
  // server listens on.
  o = Panel("--settings s.ini", "env -u WAYLAND_DISPLAY DISPLAY=:" + std::to_string(free));
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_EQ(o.err.substr(0, o.err.find('\n')), message);
  // A picture needs no display.
  o = Panel("--settings s.ini --screenshot shot.png", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(o.status, 0) << o.err;
  // Byte 0 of a PNG file is the signature's first byte, and bytes 1 to 3 read PNG.
  EXPECT_EQ(ReadFileBytes(dir_ / "shot.png").substr(1, 3), "PNG");
}

TEST_F(PanelProgram, AScriptIsARegularFileOfAtMostOneMebibyte) {
  fs::create_directories(dir_ / "folder");
  // A fifo with no writer would block a plain open or read; the time check below shows it is
  // refused without waiting.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // (1 << 20) + 1 is 1048577 bytes, one past 1 MiB, the size the error line must report.
  std::ofstream(dir_ / "large.panel") << std::string((1 << 20) + 1, '#');
  // The 5 bytes of `state`, 1048570 spaces and a newline make exactly 1048576 bytes: one line that
  // runs `state`, at the limit.
  std::ofstream(dir_ / "limit.panel") << "state" << std::string((1 << 20) - 6, ' ') << "\n";
  struct Case {
    std::string script, line;
  } cases[] = {
      {"/dev/zero", "trvxnml panel: /dev/zero: cannot read the script: not a regular file"},
      {"folder", "trvxnml panel: folder: cannot read the script: Is a directory"},
      {"fifo", "trvxnml panel: fifo: cannot read the script: not a regular file"},
      {"large.panel",
       "trvxnml panel: large.panel: the script is too large: 1048577 bytes, more than 1 MiB"},
      {"missing.panel",
       "trvxnml panel: missing.panel: cannot read the script: No such file or directory"},
  };
  for (const Case& c : cases) {
    // Each refusal must come within 20 s, well under the 60 s kill, so reading /dev/zero or a
    // blocked fifo fails here and not by timeout.
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = Panel("--settings s.ini --script " + c.script);
    EXPECT_EQ(o.status, 2) << c.script;
    EXPECT_EQ(o.err, c.line + "\n") << c.script;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.script;
  }
  const Outcome o = Panel("--settings s.ini --script limit.panel");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(o.out.starts_with("{\"window\":")) << "exactly 1 MiB is a script";
}

// name is both the suffix of the test's name and the signal's name in the expected message.
struct SignalCase {
  const char* name;
  int signal;
};

class PanelInterrupt : public PanelProgram, public ::testing::WithParamInterface<SignalCase> {};

// The scripted panel is held at the fsync of its second target's output
// (tests/preload/HoldAtFsync.cpp), after the module announced the file,
// and signalled there.
TEST_P(PanelInterrupt, ApplyGlobalLeavesNoUnfinishedFile) {
  const SignalCase& c = GetParam();
  const std::string demo = (dir_ / "demo").string(), out = (dir_ / "out").string();
  ASSERT_EQ(std::system(("'" + std::string(TRVX_TEST_HOST_EXE) + "' sample '" + demo +
                         "' >/dev/null").c_str()),
            0);
  fs::create_directories(out);
  // The script answers the file dialog with two images, adds them, sets the output folder and
  // applies globally, so frame03_rgb is the second target.
  std::ofstream(dir_ / "run.panel") << "answer-files " << demo << "/xnml_frame02.xisf " << demo
                                    << "/xnml_frame03_rgb.xisf\nclick AddFiles_PushButton\n"
                                    << "type OutputDirectory_Edit \"" << out
                                    << "\"\napply-global\n";
  HeldRun run({"panel", "--settings", (dir_ / "s.ini").string(), "--script",
               (dir_ / "run.panel").string(), "--console-log", (dir_ / "console.log").string()},
              (dir_ / "run").string(),
              {.hold = {"TRVX_HOLD_FSYNC=2", "TRVX_HOLD_MARKER=" + (dir_ / "held").string()}});
  ASSERT_TRUE(run.Started());
  // The file the second target writes; the module's console line wraps it in <raw> markup.
  const std::string writing = out + "/frame03_rgb_n_w.xnml";
  const std::string announced = "<raw>" + writing + "</raw>";
  // Both conditions are needed: the marker shows the hold was reached, and the console line shows
  // the file was announced. The signal therefore arrives after the announcement and before fsync
  // returns.
  ASSERT_TRUE(WaitFor([&] {
    return fs::exists(dir_ / "held") &&
           ReadFileBytes(dir_ / "console.log").find(announced) != std::string::npos;
  })) << "never held\n" << ReadFileBytes(dir_ / "run.err");
  run.Signal(c.signal);
  const Ended ended = run.Wait();
  const std::string err = ReadFileBytes(dir_ / "run.err");
  ASSERT_TRUE(ended.exited) << (ended.status < 0 ? "never ended"
                                                 : "killed by signal " + std::to_string(ended.status))
                            << "\n" << err;
  // The program exits by itself with 128 plus the signal's number, the way a shell reports death
  // by a signal: 143 for SIGTERM, 130 for SIGINT, 129 for SIGHUP.
  EXPECT_EQ(ended.status, 128 + c.signal);
  EXPECT_EQ(LastLine(err), "trvxnml panel: interrupted by " + std::string(c.name) + "; " +
                               writing + " was not written");
  // The first output complete, nothing of the second: no empty reservation,
  // no hidden temporary file.
  std::map<std::string, uintmax_t> files;
  // directory_iterator lists hidden names too, so a leftover temporary file or an empty
  // reservation for the second output would add an entry.
  for (const auto& e : fs::directory_iterator(out)) files[e.path().filename()] = e.file_size();
  ASSERT_EQ(files.size(), 1u) << err;
  EXPECT_TRUE(files.count("frame02_n_w.xnml"));
  EXPECT_GT(files["frame02_n_w.xnml"], 1000u);
}

INSTANTIATE_TEST_SUITE_P(Signals, PanelInterrupt,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM},
                                           SignalCase{"SIGINT", SIGINT},
                                           SignalCase{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
