// The command-line program loads no Qt library, whatever the command; only
// the panel host does. The dynamic loader's own log of the libraries it maps
// is the witness.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The loader's log (LD_DEBUG=files) of `trvxnml ARGS`, and its exit status.
std::string LoadedLibraries(const std::string& args, const fs::path& dir, int& status) {
  const fs::path log = dir / "ld.log";
  const std::string cmd = "cd '" + dir.string() + "' && LD_DEBUG=files LD_DEBUG_OUTPUT='" +
                          log.string() + "' '" + TRVX_TEST_HOST_EXE + "' " + args +
                          " >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::stringstream text;
  for (const auto& entry : fs::directory_iterator(dir))  // one file per process: ld.log.<pid>
    if (entry.path().filename().string().rfind("ld.log", 0) == 0) {
      std::ifstream in(entry.path());
      text << in.rdbuf();
      fs::remove(entry.path());
    }
  return text.str();
}

class NoQtLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("trvxnml-noqt-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(NoQtLibrary, CommandLineCommandsLoadNone) {
  int status = -1;
  std::string log = LoadedLibraries("sample demo", dir_, status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(log.find("file="), std::string::npos) << "the loader log is empty: nothing proven";
  EXPECT_EQ(log.find("libQt6"), std::string::npos) << "sample";

  log = LoadedLibraries("convert --output-dir out demo/xnml_frame02.xisf", dir_, status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(log.find("TRVXnml-pxm"), std::string::npos) << "the module was loaded";
  EXPECT_EQ(log.find("libQt6"), std::string::npos) << "convert";

  for (const std::string args : {"describe", "inspect out/*.xnml", "view --help"}) {
    log = LoadedLibraries(args, dir_, status);
    EXPECT_EQ(status, 0) << args;
    EXPECT_EQ(log.find("libQt6"), std::string::npos) << args;
  }
}

TEST_F(NoQtLibrary, ThePanelDoesLoadQt) {
  // The same witness sees Qt when it is there.
  int status = -1;
  const std::string log = LoadedLibraries("panel --pixel-ratio 0", dir_, status);
  EXPECT_EQ(status, 2) << "a usage error, after Qt was loaded with the program";
  EXPECT_NE(log.find("libQt6Widgets"), std::string::npos);
}

}  // namespace
