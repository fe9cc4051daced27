// No user file lost through the real trvxnml executable: several processes
// converting into one directory, a full disk while replacing, and an output
// directory reached through a symbolic link.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/xnml/XnmlReader.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::ReadFileBytes;
using trvx::test::TempDir;

// Starts `trvxnml ARGS` through the shell, stdout and stderr into
// `<log>.out` / `<log>.err`, without waiting.
pid_t Start(const std::string& args, const std::string& log) {
  std::string cmd = std::string("exec '") + TRVX_TEST_HOST_EXE + "' " + args + " >'" + log +
                    ".out' 2>'" + log + ".err'";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunTrvxnml(const std::string& args, const std::string& log) { return Wait(Start(args, log)); }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The sample set: xnml_frame02.xisf (grayscale) and its reference and raw frames.
std::string MakeSample(const TempDir& tmp) {
  std::string demo = tmp / "demo";
  EXPECT_EQ(RunTrvxnml("sample " + Quoted(demo), tmp / "sample"), 0);
  return demo;
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Six processes convert the same 60 targets, all naming the same raw frame,
// into one directory without --overwrite: every output gets its own name.
TEST(SafeOutput, SixProcessesNeverShareAnOutputName) {
  TempDir tmp;
  std::string demo = MakeSample(tmp);
  fs::create_directories(tmp / "in");
  std::string targets;
  for (int i = 0; i < 60; ++i) {
    std::string copy = tmp / ("in/xnml_" + std::to_string(i) + ".xisf");
    fs::copy_file(demo + "/xnml_frame02.xisf", copy);
    targets += " " + Quoted(copy);
  }
  constexpr int processes = 6;
  std::vector<pid_t> pids;
  for (int p = 0; p < processes; ++p)
    pids.push_back(Start("convert --output-dir " + Quoted(tmp / "out") + targets,
                         tmp / ("p" + std::to_string(p))));
  std::set<std::string> reported;
  for (int p = 0; p < processes; ++p) {
    std::string log = tmp / ("p" + std::to_string(p));
    EXPECT_EQ(Wait(pids[p]), 0) << ReadFileBytes(log + ".err");
    EXPECT_EQ(ReadFileBytes(log + ".err").find("rror"), std::string::npos)
        << ReadFileBytes(log + ".err");
    const std::string marker = "Writing output file: ";
    for (const std::string& line : Lines(log + ".out")) {
      size_t at = line.find(marker);
      if (at != std::string::npos) {
        EXPECT_TRUE(reported.insert(line.substr(at + marker.size())).second)
            << "reported twice: " << line;
      }
    }
  }
  EXPECT_EQ(reported.size(), size_t(processes * 60));
  size_t files = 0;
  for (auto& e : fs::directory_iterator(tmp / "out")) {
    ++files;
    EXPECT_TRUE(reported.count(e.path().string())) << e.path();
    EXPECT_NO_THROW(hostapp::ReadXnmlFile(e.path().string())) << e.path();
  }
  EXPECT_EQ(files, size_t(processes * 60));
}

// With --overwrite on a disk too full for the new file, the run fails and the
// existing output is left exactly as it was.
TEST(SafeOutput, FullDiskKeepsTheFileBeingReplaced) {
  trvx::test::SmallDisk disk("64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
  TempDir tmp;
  std::string demo = MakeSample(tmp);
  ASSERT_EQ(RunTrvxnml("convert --output-dir " + Quoted(disk.Path()) + " " +
                           Quoted(demo + "/xnml_frame02.xisf"),
                       tmp / "first"),
            0)
      << ReadFileBytes(tmp / "first.err");
  std::string output = disk / "frame02_n_w.xnml";
  std::string before = ReadFileBytes(output);
  ASSERT_GT(before.size(), 8000u);
  disk.FillLeaving(4096);

  int status = RunTrvxnml("convert --overwrite --output-dir " + Quoted(disk.Path()) + " " +
                       Quoted(demo + "/xnml_frame02.xisf"),
                   tmp / "second");
  EXPECT_NE(status, 0);
  std::string err = ReadFileBytes(tmp / "second.err") + ReadFileBytes(tmp / "second.out");
  EXPECT_NE(err.find(std::strerror(ENOSPC)), std::string::npos) << err;
  EXPECT_EQ(ReadFileBytes(output), before);
  std::set<std::string> entries;
  for (auto& e : fs::directory_iterator(disk.Path())) entries.insert(e.path().filename().string());
  EXPECT_EQ(entries, (std::set<std::string>{"filler", "frame02_n_w.xnml"}));
}

// "lnk/.." is the parent of the link's target for the system: an existing
// output there is not replaced without --overwrite, whether the directory
// comes from --output-dir or from the target's own path.
TEST(SafeOutput, DirectoryThroughALinkKeepsExistingOutputs) {
  TempDir tmp;
  std::string demo = MakeSample(tmp);
  fs::create_directories(tmp / "real/sub");
  fs::create_symlink(tmp / "real/sub", tmp / "lnk");
  fs::copy_file(demo + "/xnml_frame02.xisf", tmp / "real/xnml_frame02.xisf");
  std::string precious = tmp / "real/frame02_n_w.xnml";
  const std::string commands[] = {
      "convert --output-dir lnk/.. " + Quoted(demo + "/xnml_frame02.xisf"),
      "convert lnk/../xnml_frame02.xisf",
  };
  trvx::test::ScopedChdir cd(tmp.Path());
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    std::ofstream(precious) << "precious";
    fs::remove(tmp / "real/frame02_n_w_1.xnml");
    EXPECT_EQ(RunTrvxnml(command, tmp / "run"), 0) << ReadFileBytes(tmp / "run.err");
    EXPECT_EQ(ReadFileBytes(precious), "precious");
    EXPECT_NO_THROW(hostapp::ReadXnmlFile(tmp / "real/frame02_n_w_1.xnml"));
  }
}

}  // namespace
