// trvxnml loses no user file and obeys no hostile input: what the command
// line is given is checked before it reaches the module, and what the module
// is given is read without blocking and within bounds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;

using trvx::test::Cli;
using trvx::test::Outcome;
using trvx::test::ReadFileBytes;
using trvx::test::Trvxnml;

// A target that is not a regular file is left out with one line, without
// waiting for a writer to open a FIFO; the module never sees it.
TEST_F(Cli, ATargetThatIsNotARegularFileIsRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(Path("xnml_fifo.xisf").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", Path("xnml_null.xisf"));
  for (const std::string name : {"xnml_fifo.xisf", "xnml_null.xisf"}) {
    SCOPED_TRACE(name);
    const Outcome r =
        Trvxnml("convert --output-dir " + Quoted("out") + " " + Quoted(name), dir_, 30);
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_EQ(r.err, "trvxnml: " + Path(name) +
                         ": not a regular file; skipped\ntrvxnml: 0 of 1 targets converted\n");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(fs::is_empty(Path("out")));
  }
}

// An instance file is read only when it is a regular file of at most 64 MiB:
// anything else is one line and exit 1, without blocking or exhausting memory.
TEST_F(Cli, AnInstanceFileMustBeABoundedRegularFile) {
  ASSERT_EQ(::mkfifo(Path("fifo.json").c_str(), 0600), 0);
  std::ofstream(Path("huge.json")).close();
  fs::resize_file(Path("huge.json"), (uintmax_t(64) << 20) + 1);  // sparse
  const struct {
    std::string path;
    std::string line;
  } cases[] = {
      {"/dev/zero", "trvxnml: /dev/zero: cannot read instance file: not a regular file\n"},
      {Path("fifo.json"),
       "trvxnml: " + Path("fifo.json") + ": cannot read instance file: not a regular file\n"},
      {Path("huge.json"), "trvxnml: " + Path("huge.json") +
                              ": instance file too large: 67108865 bytes, more than 64 MiB\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = Trvxnml("convert --instance '" + c.path + "'", dir_, 30);
    EXPECT_EQ(r.status, 1) << c.path;
    EXPECT_EQ(r.err, c.line);
    EXPECT_EQ(r.out, "");
  }
}

// An instance file that would end the program (a number beyond a double's
// range) or name another file than it says (a NUL in a path, text hidden
// after a NUL byte) is refused with one line naming the file and where in
// it the fault is, before anything is written.
TEST_F(Cli, InstanceFilesThatWouldNameOtherFilesOrEndTheProgramAreRefused) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"[1e999]", "parse error at line 1, column 2: number out of range: 1e999"},
      {"{\"targetItems\": [[\"a.xisf\", \"\"]],\n \"overwriteExistingFiles\": 1e400}",
       "parse error at line 2, column 28: number out of range: 1e400"},
      {"{\"targetItems\": [[\"real\\u0000.xisf\", \"\"]]}",
       "\"targetItems\" row 1: \"targetPath\" is not a valid file name: it holds a NUL "
       "character"},
      {std::string("{\"outputDirectory\": \"out\"}\0{\"overwriteExistingFiles\": true}", 60),
       "parse error at line 1, column 27: unexpected NUL byte"},
  };
  std::ofstream(Path("real")) << "not an image";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(Path("instance.json"), std::ios::binary) << c.text;
    const Outcome r = Trvxnml("convert --instance " + Quoted("instance.json"), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "trvxnml: " + Path("instance.json") + ": " + c.error + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(Path("out")));
  }
}

// The console log is appended to, and a log path naming one of the targets,
// by whatever name, is refused before anything is written.
TEST_F(Cli, TheConsoleLogIsAppendedToAndNeverATarget) {
  ASSERT_EQ(Trvxnml("sample " + Quoted("demo"), dir_).status, 0);
  const std::string target = Path("demo/xnml_frame02.xisf");
  std::ofstream(Path("console.log")) << "earlier\n";
  const Outcome r = Trvxnml("convert --output-dir " + Quoted("out") + " --console-log " +
                                Quoted("console.log") + " '" + target + "'",
                            dir_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      ReadFileBytes(Path("console.log")).rfind("earlier\nCreating xnml for " + target + "\n", 0),
      0u)
      << ReadFileBytes(Path("console.log"));

  const std::string bytes = ReadFileBytes(target);
  fs::create_symlink(target, Path("link.xisf"));
  for (const std::string& log :
       {target, Path("link.xisf"), Path("demo/../demo/./xnml_frame02.xisf")}) {
    SCOPED_TRACE(log);
    const Outcome refused =
        Trvxnml("convert --output-dir " + Quoted("refused") + " --console-log '" + log + "' '" +
                    Path("demo/xnml_frame03_rgb.xisf") + "' '" + target + "'",
                dir_);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "trvxnml: " + log + ": the console log cannot be one of the targets\n");
    EXPECT_TRUE(ReadFileBytes(target) == bytes) << "the target was changed";
    EXPECT_FALSE(fs::exists(Path("refused")));
  }
}

// A log that cannot be written all the way is reported, and the command
// fails, though the conversion itself went through.
TEST_F(Cli, AConsoleLogThatCannotBeWrittenFailsTheCommand) {
  ASSERT_EQ(Trvxnml("sample " + Quoted("demo"), dir_).status, 0);
  const Outcome r = Trvxnml("convert --output-dir " + Quoted("out") + " --console-log /dev/full " +
                                Quoted("demo/xnml_frame02.xisf"),
                            dir_);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "trvxnml: warning: /dev/full: the console log could not be written: " +
                       std::string(std::strerror(ENOSPC)) + "\n");
  EXPECT_TRUE(fs::exists(Path("out/frame02_n_w.xnml")));
}

// A second sample set into the same directory replaces nothing: one line
// naming the files in the way, exit 1.
TEST_F(Cli, SampleRefusesADirectoryHoldingTheSetsFiles) {
  ASSERT_EQ(Trvxnml("sample " + Quoted("demo"), dir_).status, 0);
  std::ofstream(Path("demo/xnml_frame02.xisf")) << "user data";
  const Outcome r = Trvxnml("sample " + Quoted("demo"), dir_);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.err,
      "trvxnml: " + Path("demo") +
          ": cannot write the sample set: it would replace raw/ref_frame.xisf, raw/frame02.xisf, "
          "raw/frame03_rgb.xisf, xnml_ref_frame.xisf, xnml_frame02.xisf, xnml_frame03_rgb.xisf\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFileBytes(Path("demo/xnml_frame02.xisf")), "user data");
}

// The module takes paths as UTF-16: a target or an output directory that is
// not UTF-8 would reach it changed (bytes as U+FFFD) and name another file.
// Such a path is refused at the command line, before anything is written.
TEST_F(Cli, PathsThatAreNotUtf8AreRefusedBeforeAnythingIsWritten) {
  ASSERT_EQ(Trvxnml("sample " + Quoted("demo"), dir_).status, 0);
  fs::copy_file(Path("demo/xnml_frame02.xisf"), Path("xnml_\xff.xisf"));
  const struct {
    std::string args;
    std::string line;
  } cases[] = {
      {Quoted("xnml_\xff.xisf"),
       "trvxnml: " + Path("xnml_\\xFF.xisf") + ": the path is not valid UTF-8\n"},
      {"--output-dir " + Quoted("out\xff") + " " + Quoted("demo/xnml_frame02.xisf"),
       "trvxnml: " + Path("out\\xFF") + ": the path is not valid UTF-8\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = Trvxnml("convert " + c.args, dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.line);
    EXPECT_EQ(r.out, "");
  }
  std::vector<std::string> entries;
  for (const auto& e : fs::directory_iterator(dir_))
    entries.push_back(e.path().filename().string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries,
            (std::vector<std::string>{"demo", "stderr.txt", "stdout.txt", "xnml_\xff.xisf"}));
}

// The module trims blanks from the ends of a generated path, so an output
// directory that begins with blanks names the directory without them: it
// reaches the module as given, and that directory is the one created and
// written to (no directory named by the blanks appears).
TEST_F(Cli, AnOutputDirectoryBeginningWithBlanksIsTheOneWithoutThem) {
  ASSERT_EQ(Trvxnml("sample " + Quoted("demo"), dir_).status, 0);
  fs::create_directory(Path("cwd"));
  trvx::test::ScopedChdir cd(Path("cwd"));
  const struct {
    std::string outputDir;
    std::string written;
  } cases[] = {
      {"  " + Path("abs"), Path("abs/frame02_n_w.xnml")},
      {"\t \r\n" + Path("tab"), Path("tab/frame02_n_w.xnml")},
      {"  rel", Path("cwd/rel/frame02_n_w.xnml")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outputDir);
    const Outcome r = Trvxnml(
        "convert --output-dir '" + c.outputDir + "' " + Quoted("demo/xnml_frame02.xisf"), dir_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Writing output file: " + c.written + "\n"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_regular_file(c.written));
  }
  std::vector<std::string> entries;
  for (const auto& e : fs::directory_iterator(Path("cwd")))
    entries.push_back(e.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"rel"});

  // Blanks only would be "/" for the module: refused, from the option or an
  // instance file.
  std::ofstream(Path("blank.json")) << "{\"outputDirectory\": \" \\t \"}";
  for (const std::string& args :
       {std::string("--output-dir '   '"), "--instance " + Quoted("blank.json")}) {
    SCOPED_TRACE(args);
    const Outcome r = Trvxnml("convert " + args + " " + Quoted("demo/xnml_frame02.xisf"), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "trvxnml: the output directory is blank\n");
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
