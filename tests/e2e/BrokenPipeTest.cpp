// `trvxnml convert ... | head -1`: the reader of stdout goes away while the
// run goes on. The run ends like an interrupted one - exit 128 + SIGPIPE and
// a last line on stderr - leaving complete outputs only: no empty
// reservation, no hidden temporary file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/xnml/XnmlReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/hostapp/HeldRun.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::Ended;
using trvx::test::LastLine;
using trvx::test::ReadFileBytes;
using trvx::test::TempDir;

// Runs `trvxnml ARGS` with stdout into a pipe and stderr into `errFile`.
// The pipe's reader is gone from the start, or goes after the first line.
Ended RunIntoPipe(const std::vector<std::string>& args, const std::string& errFile,
                  bool readFirstLine) {
  std::vector<std::string> copies(args);
  std::vector<char*> argv{const_cast<char*>(TRVX_TEST_HOST_EXE)};
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  if (!readFirstLine) ::close(fds[0]);
  const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // As a shell starts a pipeline: SIGPIPE takes its default action.
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(fds[1], 1);
    ::dup2(err, 2);
    ::close(0);
    ::execv(TRVX_TEST_HOST_EXE, argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  ::close(err);
  if (readFirstLine) {
    for (char c = 0; c != '\n' && ::read(fds[0], &c, 1) == 1;) {
    }
    ::close(fds[0]);
  }
  int raw = 0;
  if (pid < 0 || ::waitpid(pid, &raw, 0) != pid) return {};
  return {WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : WTERMSIG(raw)};
}

TEST(BrokenPipe, EndsTheRunLikeAnInterruptionLeavingCompleteOutputsOnly) {
  TempDir tmp;
  const std::string demo = tmp / "demo";
  ASSERT_EQ(RunIntoPipe({"sample", demo}, tmp / "sample.err", true).status, 0);
  for (bool readFirstLine : {false, true}) {
    SCOPED_TRACE(readFirstLine ? "the reader goes after one line" : "no reader from the start");
    const std::string out = tmp.MakeDir(readFirstLine ? "after-one-line" : "no-reader");
    // Enough targets that the reader is gone long before the run could end.
    std::vector<std::string> args = {"convert", "--output-dir", out};
    for (int i = 0; i < 20; ++i) args.push_back(demo + "/xnml_frame02.xisf");
    const Ended ended = RunIntoPipe(args, tmp / "convert.err", readFirstLine);
    const std::string err = ReadFileBytes(tmp / "convert.err");
    EXPECT_TRUE(ended.exited) << "killed by signal " << ended.status;
    EXPECT_EQ(ended.status, 128 + SIGPIPE);
    EXPECT_EQ(LastLine(err).rfind("trvxnml: interrupted by SIGPIPE", 0), 0u) << err;
    if (!readFirstLine) {
      EXPECT_EQ(err, "trvxnml: interrupted by SIGPIPE\n");
      EXPECT_TRUE(fs::is_empty(out));
    }
    for (const auto& entry : fs::directory_iterator(out)) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(name[0], '.') << "a hidden temporary file was left";
      EXPECT_NO_THROW(hostapp::ReadXnmlFile(entry.path().string())) << name << " is not complete";
    }
  }
}

}  // namespace
