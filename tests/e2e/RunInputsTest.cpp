// Nothing a run reads is written by it: an empty `--opt=` takes no target
// as its value, an output path that is an input of the run leaves its row
// out, and a console log that is an input refuses the run, in `convert` and
// in the panel; a log nobody reads never makes the program wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;

using trvx::test::Cli;
using trvx::test::Outcome;
using trvx::test::ReadFileBytes;
using trvx::test::Trvxnml;

class RunInputs : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    cd_.emplace(dir_.string());
    ASSERT_EQ(Trvxnml("sample demo", dir_).status, 0);
    for (const char* name : {"demo/xnml_frame02.xisf", "demo/xnml_frame03_rgb.xisf",
                             "demo/raw/ref_frame.xisf", "demo/raw/frame02.xisf"})
      before_[name] = ReadFileBytes(Path(name));
  }
  void TearDown() override {
    cd_.reset();
    Cli::TearDown();
  }
  // Every input of the demo set still holds its bytes.
  void ExpectInputsIntact() {
    for (const auto& [name, bytes] : before_)
      EXPECT_TRUE(ReadFileBytes(Path(name)) == bytes) << name << " was changed";
  }
  std::optional<trvx::test::ScopedChdir> cd_;
  std::map<std::string, std::string> before_;
};

// `--opt=` with nothing after "=" used to take the next argument as its
// value: `--console-log=$LOG a.xisf b.xisf` with LOG empty appended the
// console text to a.xisf. It is a usage error now, and nothing is touched.
TEST_F(RunInputs, AnEmptyOptionValueTakesNoTarget) {
  for (const char* option : {"--console-log=", "--instance=", "--module=", "--output-dir="}) {
    SCOPED_TRACE(option);
    const Outcome r =
        Trvxnml(std::string("convert ") + option + " demo/xnml_frame02.xisf demo/xnml_frame03_rgb.xisf",
                dir_);
    EXPECT_EQ(r.status, 2);
    const std::string name(option, std::strlen(option) - 1);
    EXPECT_EQ(r.err, "trvxnml: option " + name +
                         " needs a value, not an empty one; try 'trvxnml convert --help'\n");
    EXPECT_EQ(r.out, "");
    ExpectInputsIntact();
  }
  EXPECT_FALSE(fs::exists(Path("demo/frame03_rgb_n_w.xnml")));
}

// An explicit output path that is any input of the run (another row's
// target, a reference or raw frame, the instance file, the console log) is
// refused like an output that is its own target: one line, that row left
// out, the others converted, and the run counts it.
TEST_F(RunInputs, AnOutputThatIsAnInputOfTheRunLeavesItsRowOut) {
  std::ofstream("console.log") << "kept\n";
  const std::string a = "demo/xnml_frame02.xisf", b = "demo/xnml_frame03_rgb.xisf";
  const struct {
    std::string output;
    std::string what;
  } cases[] = {
      {b, "the target " + b},
      {"demo/raw/ref_frame.xisf", "the reference frame of " + a},
      {"demo/raw/frame02.xisf", "the raw frame of " + a},
      {"run.json", "the instance file"},
      {"console.log", "the console log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    // The issue's own case first: [["a", "b"], ["b", ""]].
    std::ofstream("run.json") << R"({"targetItems": [[")" << a << R"(", ")" << c.output
                              << R"("], [")" << b << R"(", ""]]})";
    const std::string instanceBytes = ReadFileBytes("run.json");
    fs::remove_all("out");
    const Outcome r = Trvxnml("convert --output-dir out --instance run.json --console-log console.log", dir_);
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_EQ(r.err, "trvxnml: " + a + ": its output " + c.output + " would replace " + c.what +
                         "; skipped\ntrvxnml: 1 of 2 targets converted\n");
    EXPECT_TRUE(fs::exists("out/frame03_rgb_n_w.xnml"));
    EXPECT_EQ(ReadFileBytes("run.json"), instanceBytes);
    ExpectInputsIntact();
  }
  EXPECT_EQ(ReadFileBytes("console.log").rfind("kept\nCreating xnml for ", 0), 0u);
}

// A console log that is an input of the run is refused before anything is
// written: a target (by any name), a reference or raw frame, the instance
// file, or any XISF image.
TEST_F(RunInputs, AConsoleLogThatIsAnInputRefusesTheRun) {
  std::ofstream("run.json") << R"({"targetItems": [["demo/xnml_frame02.xisf", ""]]})";
  const struct {
    std::string log;
    std::string line;
  } cases[] = {
      {"demo/raw/ref_frame.xisf",
       "demo/raw/ref_frame.xisf: the console log cannot be the reference frame of "
       "demo/xnml_frame02.xisf"},
      {"demo/raw/frame02.xisf",
       "demo/raw/frame02.xisf: the console log cannot be the raw frame of demo/xnml_frame02.xisf"},
      {"run.json", "run.json: the console log cannot be the instance file"},
      {"demo/../demo/xnml_frame02.xisf",
       "demo/../demo/xnml_frame02.xisf: the console log cannot be one of the targets"},
      {"demo/raw/frame03_rgb.xisf", "demo/raw/frame03_rgb.xisf: the console log cannot be an XISF image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    const std::string instance = ReadFileBytes("run.json");
    const Outcome r = Trvxnml("convert --output-dir out --instance run.json --console-log " + c.log, dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "trvxnml: " + c.line + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFileBytes("run.json"), instance);
    EXPECT_FALSE(fs::exists("out"));
    ExpectInputsIntact();
  }
}

// A FIFO that no process reads, as the log: the command fails at once, in
// `convert` and in the panel, instead of waiting for a reader.
TEST_F(RunInputs, ALogFifoWithoutAReaderFailsAtOnce) {
  ASSERT_EQ(::mkfifo("log.fifo", 0600), 0);
  std::ofstream("s.panel") << "state\n";
  for (const std::string& command :
       {std::string("convert --output-dir out demo/xnml_frame02.xisf"),
        std::string("panel --settings s.ini --script s.panel")}) {
    SCOPED_TRACE(command);
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = Trvxnml(command + " --console-log log.fifo", dir_, 20);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("log.fifo: cannot create console log log.fifo: a FIFO that no process reads\n"),
              std::string::npos)
        << r.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
  EXPECT_FALSE(fs::exists("out/frame02_n_w.xnml"));
}

// The panel: a log that is an image is refused at start; Apply Global
// makes the same check as `convert`, so a log that is one of its targets
// refuses the run (the module's launch fails; the script goes on) and takes
// nothing more, and a missing target is one red line while the rest are
// converted.
TEST_F(RunInputs, ThePanelChecksItsLogAndItsRunAsConvertDoes) {
  std::ofstream("state.panel") << "state\n";
  const Outcome image = Trvxnml(
      "panel --settings s.ini --script state.panel --console-log demo/xnml_frame02.xisf", dir_);
  EXPECT_EQ(image.status, 2);
  EXPECT_EQ(image.err,
            "trvxnml panel: demo/xnml_frame02.xisf: the console log cannot be an XISF image\n");
  ExpectInputsIntact();

  fs::create_directories("out");
  std::ofstream("apply.panel") << "answer-files " << Path("xnml_log.xisf") << " " << Path("xnml_missing.xisf")
                               << " " << Path("demo/xnml_frame02.xisf")
                               << "\nclick AddFiles_PushButton\ntype OutputDirectory_Edit \""
                               << Path("out") << "\"\napply-global\n";
  const Outcome refused =
      Trvxnml("panel --settings s.ini --script apply.panel --console-log xnml_log.xisf", dir_);
  EXPECT_NE(refused.err.find("xnml_log.xisf: the console log cannot be one of the targets"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(ReadFileBytes("xnml_log.xisf"), "") << "the log took nothing after the check";
  EXPECT_TRUE(fs::is_empty("out"));

  const Outcome skipped = Trvxnml("panel --settings s.ini --script apply.panel", dir_);
  EXPECT_EQ(skipped.status, 0) << skipped.err;
  EXPECT_NE(skipped.err.find("*** Error: " + Path("xnml_missing.xisf") + ": no such file; skipped"),
            std::string::npos)
      << skipped.err;
  EXPECT_TRUE(fs::exists("out/frame02_n_w.xnml"));
}

}  // namespace
