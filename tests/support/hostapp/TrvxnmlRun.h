// Runs the real trvxnml executable, which loads the real module library, with
// stdout and stderr captured; and a fixture giving each test a fresh
// directory.
#ifndef TRVX_TESTS_SUPPORT_HOSTAPP_TRVXNMLRUN_H
#define TRVX_TESTS_SUPPORT_HOSTAPP_TRVXNMLRUN_H

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace trvx::test {

struct Outcome {
  int status = -1;  // exit status; 128 + N when killed by signal N; 124 when timed out
  std::string out;
  std::string err;
};

// Runs `trvxnml ARGS` through the shell (ARGS quoted for it) with stdout and
// stderr captured in files in `dir`. A run longer than `seconds` is stopped,
// so that a program that hangs fails its test instead of stalling the suite.
inline Outcome Trvxnml(const std::string& args, const std::filesystem::path& dir,
                       int seconds = 120) {
  const std::filesystem::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
  const std::string cmd = "timeout " + std::to_string(seconds) + " '" + TRVX_TEST_HOST_EXE + "' " +
                          args + " >'" + outFile.string() + "' 2>'" + errFile.string() +
                          "' </dev/null";
  const int raw = std::system(cmd.c_str());
  Outcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream o(outFile), e(errFile);
  std::stringstream so, se;
  so << o.rdbuf();
  se << e.rdbuf();
  r.out = so.str();
  r.err = se.str();
  return r;
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("trvxnml-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // `name` in the test's directory, quoted for the shell.
  std::string Quoted(const std::string& name) const { return "'" + Path(name) + "'"; }

  std::filesystem::path dir_;
};

}  // namespace trvx::test

#endif
