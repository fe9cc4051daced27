// `trvxnml convert` stopped by a real signal in the middle of writing an
// output file. The process is held at the fsync of its second target's
// write (tests/preload/HoldAtFsync.cpp) - after the module announced the
// file and wrote its bytes, before the file got its name - and signalled
// there. SIGINT, SIGTERM and SIGHUP end the command with 128 + the signal's
// number and one line, leaving no trace of the unfinished file; SIGKILL
// leaves at most the empty reservation of a new name. The first target's
// output, an existing file of the same name and the inputs stay as they were.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "hostapp/xnml/XnmlReader.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::ReadFileBytes;
using trvx::test::TempDir;

// A file's bytes as a short text that tells any two contents apart: the
// bytes themselves when short, else their size and hash.
std::string Digest(const std::string& bytes) {
  if (bytes.size() <= 64) return bytes;
  return "<" + std::to_string(bytes.size()) + " bytes, hash " +
         std::to_string(std::hash<std::string>{}(bytes)) + ">";
}

// Every entry under `dir` (recursively) with its content.
std::map<std::string, std::string> Contents(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (auto& e : fs::recursive_directory_iterator(dir))
    files[fs::relative(e.path(), dir).string()] =
        e.is_regular_file() ? Digest(ReadFileBytes(e.path().string())) : "<not a file>";
  return files;
}

std::string LastLine(const std::string& text) {
  std::string trimmed = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
  size_t at = trimmed.rfind('\n');
  return at == std::string::npos ? trimmed : trimmed.substr(at + 1);
}

// Waits up to `seconds` for `done`; a limit that only stops a hung test.
template <class F>
bool WaitFor(F done, int seconds = 60) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct Ended {
  bool exited = false;
  int status = -1;  // exit status, or the signal that killed it
};

// A trvxnml process held at its `holdAt`-th fsync.
class HeldRun {
 public:
  HeldRun(const std::vector<std::string>& args, const std::string& log, int holdAt,
          const std::string& marker) {
    // Everything the child needs is made before the fork: it only execs.
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + TRVX_TEST_HOLD_LIBRARY,
                                    "TRVX_HOLD_FSYNC=" + std::to_string(holdAt),
                                    "TRVX_HOLD_MARKER=" + marker};
    // The preloaded library comes before a sanitizer runtime, if any.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back("ASAN_OPTIONS=" + (asan != nullptr ? std::string(asan) + ":" : "") +
                  "verify_asan_link_order=0");
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      if (!entry.starts_with("LD_PRELOAD=") && !entry.starts_with("ASAN_OPTIONS="))
        env.push_back(entry);
    }
    std::vector<char*> envp, argv{const_cast<char*>(TRVX_TEST_HOST_EXE)};
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopies(args);
    for (std::string& a : argCopies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int out = ::open((log + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open((log + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out >= 0 && err >= 0 && in >= 0) pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::execve(TRVX_TEST_HOST_EXE, argv.data(), envp.data());
      ::_exit(127);
    }
    for (int fd : {out, err, in})
      if (fd >= 0) ::close(fd);
  }
  ~HeldRun() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  bool Started() const { return pid_ > 0; }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // How the process ended; `status` -1 when it did not end in time.
  Ended Wait() {
    Ended ended;
    int raw = 0;
    if (!WaitFor([&] { return ::waitpid(pid_, &raw, WNOHANG) == pid_; }, 30)) return ended;
    reaped_ = true;
    ended.exited = WIFEXITED(raw);
    ended.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? WTERMSIG(raw) : -1;
    return ended;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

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
  int signal;
  const char* signalName;
  Output output;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Interrupt : public ::testing::TestWithParam<Case> {};

TEST_P(Interrupt, LeavesNoUnfinishedFileAndKeepsEveryOtherFile) {
  const Case& c = GetParam();
  TempDir tmp;
  const std::string demo = tmp / "demo", out = tmp.MakeDir("out");
  ASSERT_EQ(RunTrvxnml("sample '" + demo + "'"), 0);
  // The second target's plain output name is taken by a file of the user's.
  const std::string existing = tmp.Touch("out/frame03_rgb_n_w.xnml", "existing output");
  const std::string userEmpty = tmp.Touch("out/explicit.xnml");
  const std::string first = demo + "/xnml_frame02.xisf", second = demo + "/xnml_frame03_rgb.xisf";

  std::vector<std::string> args = {"convert", "--console-log", tmp / "console.log"};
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

  HeldRun run(args, tmp / "run", 2, tmp / "held");
  ASSERT_TRUE(run.Started());
  const std::string announced = "Writing output file: <raw>" + writing + "</raw>";
  ASSERT_TRUE(WaitFor([&] {
    return fs::exists(tmp / "held") &&
           ReadFileBytes(tmp / "console.log").find(announced) != std::string::npos;
  })) << "never held while writing " << writing << "\n"
      << ReadFileBytes(tmp / "console.log") << ReadFileBytes(tmp / "run.err");
  run.Signal(c.signal);
  const Ended ended = run.Wait();
  const std::string err = ReadFileBytes(tmp / "run.err");

  auto outputs = Contents(out);
  // The first target's output is complete.
  ASSERT_TRUE(outputs.count("frame02_n_w.xnml")) << err;
  EXPECT_NO_THROW(hostapp::ReadXnmlFile(out + "/frame02_n_w.xnml"));
  outputs.erase("frame02_n_w.xnml");
  auto expected = outputsBefore;
  if (c.signal == SIGKILL) {
    EXPECT_FALSE(ended.exited);
    EXPECT_EQ(ended.status, SIGKILL);
    // Killed outright: only the empty reservation of a new name may remain.
    if (c.output == Output::NewName) expected["frame03_rgb_n_w_1.xnml"] = "";
  } else {
    EXPECT_TRUE(ended.exited) << "killed by signal " << ended.status;
    EXPECT_EQ(ended.status, 128 + c.signal);
    EXPECT_EQ(LastLine(err), "trvxnml: interrupted by " + std::string(c.signalName) +
                                 "; " + writing + " was not written")
        << err;
  }
  // Nothing else: no hidden temporary file, no truncated file, nothing lost.
  EXPECT_EQ(outputs, expected) << err;
  EXPECT_EQ(Contents(demo), inputsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, Interrupt,
    ::testing::Values(Case{"SigintNewName", SIGINT, "SIGINT", Output::NewName},
                      Case{"SigtermNewName", SIGTERM, "SIGTERM", Output::NewName},
                      Case{"SighupNewName", SIGHUP, "SIGHUP", Output::NewName},
                      Case{"SigintReplacement", SIGINT, "SIGINT", Output::Replacement},
                      Case{"SigtermExplicitPath", SIGTERM, "SIGTERM", Output::Explicit},
                      Case{"SigkillNewName", SIGKILL, "SIGKILL", Output::NewName},
                      Case{"SigkillReplacement", SIGKILL, "SIGKILL", Output::Replacement}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
