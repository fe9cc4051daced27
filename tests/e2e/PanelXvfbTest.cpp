// `trvxnml panel` in a real X server (Xvfb), driven as a person drives it:
// a real click on Add, the target files chosen in Qt's file dialog with real
// keystrokes, the output folder typed, a real click on Apply Global; the
// files appear and a picture of the screen is saved
// (build/tests/panel-on-xvfb.png). Skipped, saying why, where Xvfb or
// xdotool is missing or Xvfb cannot start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"
#include "tests/support/hostapp/HeldRun.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::ReadFileBytes;
using trvx::test::WaitFor;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process started with /bin/sh -c (which execs it); ended (SIGTERM, then SIGKILL) if
// still running when it goes.
class Child {
 public:
  explicit Child(const std::string& command) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Child() {
    if (pid_ <= 0 || Ended()) return;
    ::kill(pid_, SIGTERM);
    if (!WaitFor([this] { return Ended(); }, 10)) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Ended() {
    if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }
  int RawStatus() const { return status_; }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

class PanelOnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("trvxnml-xvfb-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs an X client on the test's display; its stdout, or nothing when it
  // failed or took more than 20 s.
  std::string X(const std::string& command) {
    const std::string cmd = "cd '" + dir_.string() + "' && DISPLAY=:" + std::to_string(display_) +
                            " timeout 20 " + command + " >x.out 2>x.err";
    if (std::system(cmd.c_str()) != 0) {
      ADD_FAILURE() << command << " failed: " << ReadFileBytes(dir_ / "x.err");
      return "";
    }
    return ReadFileBytes(dir_ / "x.out");
  }
  // Whether a visible window's name matches `pattern` now.
  bool Shown(const std::string& pattern) {
    const std::string cmd = "DISPLAY=:" + std::to_string(display_) +
                            " xdotool search --onlyvisible --name '" + pattern + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }
  // Lets the program take in what it was sent (a folder to list, a dialog to close).
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(700)); }
  // A real left click at screen position `at`.
  void ClickAt(int x, int y) {
    X("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }

  fs::path dir_;
  int display_ = 0;
};

TEST_F(PanelOnXvfb, AddTwoTargetsThroughTheFileDialogAndApplyGlobal) {
  if (!OnPath("Xvfb") || !OnPath("xdotool"))
    GTEST_SKIP() << "Xvfb or xdotool is not installed (bash scripts/deps.sh installs them)";
  display_ = 90;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display_)) ||
         fs::exists("/tmp/.X" + std::to_string(display_) + "-lock"))
    ++display_;
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display_);
  Child xvfb("exec Xvfb :" + std::to_string(display_) + " -screen 0 1600x1000x24 -nolisten tcp >'" +
             (dir_ / "xvfb.log").string() + "' 2>&1");
  if (!WaitFor([&] { return fs::exists(socket) || xvfb.Ended(); }, 15) || xvfb.Ended())
    GTEST_SKIP() << "Xvfb cannot start here: " << ReadFileBytes(dir_ / "xvfb.log");

  const std::string exe = TRVX_TEST_HOST_EXE;
  ASSERT_EQ(std::system(("cd '" + dir_.string() + "' && '" + exe + "' sample demo >/dev/null")
                            .c_str()),
            0);
  // Where the controls are within the panel, from its `state` (offscreen).
  std::ofstream(dir_ / "state.panel") << "state\n";
  ASSERT_EQ(std::system(("cd '" + dir_.string() + "' && '" + exe +
                         "' panel --settings offscreen.ini --script state.panel >state.json "
                         "2>/dev/null")
                            .c_str()),
            0);
  const nlohmann::json state = nlohmann::json::parse(ReadFileBytes(dir_ / "state.json"));
  auto centre = [](const nlohmann::json& c) {
    return std::pair<int, int>{c["x"].get<int>() + c["width"].get<int>() / 2,
                               c["y"].get<int>() + c["height"].get<int>() / 2};
  };
  const auto add = centre(state["controls"]["AddFiles_PushButton"]);
  const auto edit = centre(state["controls"]["OutputDirectory_Edit"]);
  const auto apply = centre(state["bar"][2]);
  ASSERT_EQ(state["bar"][2]["text"], "Apply Global");

  // In the test folder: the file dialog opens there.
  Child panel("cd '" + dir_.string() + "' && exec env DISPLAY=:" + std::to_string(display_) + " '" + exe +
              "' panel --settings '" + (dir_ / "xvfb.ini").string() + "' >'" +
              (dir_ / "panel.out").string() + "' 2>'" + (dir_ / "panel.err").string() + "'");
  // Without a window manager the panel's X window is its client area's top.
  const std::string id = X("xdotool search --sync --onlyvisible --name '^TRVXnml$'");
  ASSERT_FALSE(id.empty()) << ReadFileBytes(dir_ / "panel.err");
  const std::string where = X("xdotool getwindowgeometry --shell " + id.substr(0, id.find('\n')));
  int x = -1, y = -1;
  std::istringstream lines(where);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("X=")) x = std::stoi(line.substr(2));
    if (line.starts_with("Y=")) y = std::stoi(line.substr(2));
  }
  ASSERT_GE(x, 0) << where;

  ClickAt(x + add.first, y + add.second);
  ASSERT_FALSE(X("xdotool search --sync --onlyvisible --name 'Select Target Images'").empty());
  Pause();
  X("xdotool type --delay 10 demo");
  X("xdotool key Return");
  Pause();
  X("xdotool type --delay 10 '\"xnml_frame02.xisf\" \"xnml_frame03_rgb.xisf\"'");
  X("xdotool key Return");
  ASSERT_TRUE(WaitFor([&] { return !Shown("Select Target Images"); }, 10))
      << "the file dialog did not take the two files";
  ClickAt(x + edit.first, y + edit.second);
  X("xdotool type --delay 5 '" + (dir_ / "out").string() + "'");
  X("xdotool key Return");
  Pause();
  ClickAt(x + apply.first, y + apply.second);

  const fs::path first = dir_ / "out/frame02_n_w.xnml", second = dir_ / "out/frame03_rgb_n_w.xnml";
  const bool written = WaitFor([&] { return fs::exists(first) && fs::exists(second); }, 20);
  EXPECT_TRUE(written) << ReadFileBytes(dir_ / "panel.err");
  // The summary closes the run on the console (echoed on stderr).
  EXPECT_TRUE(WaitFor([&] {
    return ReadFileBytes(dir_ / "panel.err").find("2 of 2 targets converted in ") !=
           std::string::npos;
  }, 10)) << ReadFileBytes(dir_ / "panel.err");

  const fs::path picture = fs::path(TRVX_TEST_PANEL_EXE).parent_path() / "tests/panel-on-xvfb.png";
  X(std::string("'") + TRVX_TEST_XSHOT + "' '" + picture.string() + "'");
  EXPECT_GT(fs::exists(picture) ? fs::file_size(picture) : 0, 10000u) << picture;

  // A termination request closes the panel as closing its window does.
  panel.Signal(SIGTERM);
  ASSERT_TRUE(WaitFor([&] { return panel.Ended(); }, 15));
  EXPECT_TRUE(WIFEXITED(panel.RawStatus()) && WEXITSTATUS(panel.RawStatus()) == 0)
      << ReadFileBytes(dir_ / "panel.err");
  EXPECT_NE(ReadFileBytes(dir_ / "xvfb.ini").find("Geometry"), std::string::npos)
      << "geometry saved";
}

}  // namespace
