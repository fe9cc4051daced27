// scripts/deps.sh against stand-ins for dpkg-query, apt-get, sudo and
// localedef: --missing reports without installing, --program keeps to what
// trvxnml and the module need (the demo's set), and an install asks apt-get
// for exactly the missing packages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::ReadFileBytes;

// Result of one deps.sh run: exit code (-1 if the shell did not exit normally), combined output,
// and the lines appended by the logging tools.
struct DepsRun {
  int status = -1;
  std::string output;
  std::string calls;  // what reached apt-get, sudo and localedef, one line each
};

// Splits text on whitespace into a set, so order and repeats don't matter; "" gives an empty set.
std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> words;
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

class DepsScript : public ::testing::Test {
 protected:
  // Writes scripts named after the system tools into a per-test bin folder. Run puts that folder
  // first on PATH, so deps.sh finds these scripts before the system's tools.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("trvx-deps-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    // A package counts as installed when FAKE_INSTALLED names it ("all": every one).
    Tool("dpkg-query",
         "for p in $FAKE_INSTALLED; do\n"
         "  if [[ $p == all || $p == \"${@: -1}\" ]]; then\n"
         "    printf 'install ok installed'\n"
         "    exit 0\n"
         "  fi\n"
         "done\n"
         "exit 1\n");
    // apt-get, sudo and localedef only log their arguments to FAKE_CALLS. sudo then runs the rest
    // of its command line, so "sudo apt-get install x" logs two lines.
    Tool("apt-get", "echo \"apt-get $*\" >>\"$FAKE_CALLS\"\n");
    Tool("sudo", "echo \"sudo $*\" >>\"$FAKE_CALLS\"\nexec \"$@\"\n");
    Tool("localedef", "echo \"localedef $*\" >>\"$FAKE_CALLS\"\n");
    Tool("locale", "echo C.UTF-8\n");  // no decimal-comma locale yet
  }
  void TearDown() override { fs::remove_all(root_); }

  // Writes a bash script that only its owner can execute and everyone can read.
  void Tool(const std::string& name, const std::string& body) {
    const fs::path path = root_ / "bin" / name;
    std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }

  // installed is the space-separated list placed in FAKE_INSTALLED, and args reach the script
  // unquoted, so they split into words. The log is deleted first, so each run sees only its own
  // calls.
  DepsRun Run(const std::string& args, const std::string& installed) {
    const fs::path out = root_ / "out.txt", calls = root_ / "calls.txt";
    fs::remove(calls);
    const std::string command =
        "FAKE_INSTALLED='" + installed + "' FAKE_CALLS='" + calls.string() + "' PATH='" +
        (root_ / "bin").string() + ":/usr/bin:/bin' bash '" + TRVX_SOURCE_DIR +
        "/scripts/deps.sh' " + args + " >'" + out.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    DepsRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.output = ReadFileBytes(out);
    r.calls = ReadFileBytes(calls);  // "" when nothing was called
    return r;
  }

  fs::path root_;
};

// Packages the demo must not pull in: the tests', the documentation's and the
// package checks' tools.
const std::vector<std::string> kNotForTheProgram = {"libgtest-dev", "libbenchmark-dev", "go-md2man",
                                                    "lintian", "man-db", "dpkg-dev", "xvfb",
                                                    "xdotool"};
// g++ is in this list so that the install test can mark it installed and expect it to be left out.
const std::vector<std::string> kForTheProgram = {"g++", "cmake", "liblz4-dev", "libcli11-dev",
                                                 "nlohmann-json3-dev", "qt6-base-dev"};

// Every --missing run must exit 0, call nothing and print exactly one line of package names. A
// package named on the command line, such as clang-14, is listed as well. When everything is
// installed, nothing at all is printed.
TEST_F(DepsScript, MissingReportsWithoutInstalling) {
  struct Case {
    const char* name;
    std::string args, installed;
    std::vector<std::string> listed, notListed;
  } cases[] = {
      {"full set, nothing installed", "--missing", "", {"g++", "qt6-base-dev", "lintian",
       "go-md2man", "libgtest-dev", "fonts-dejavu-core", "xvfb", "xdotool"}, {}},
      {"the program's set", "--missing --program", "", kForTheProgram, kNotForTheProgram},
      {"options in either order, and a script's own packages", "--program --missing clang-14",
       "", {"g++", "clang-14"}, {"lintian"}},
      {"what is installed is not listed", "--missing", "g++ lintian", {"cmake", "go-md2man"},
       {"g++", "lintian"}},
  };
  for (const Case& c : cases) {
    const DepsRun r = Run(c.args, c.installed);
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r.output;
    EXPECT_EQ(r.calls, "") << c.name << ": --missing must install nothing";
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.name << "\n" << r.output;
    const std::set<std::string> words = Words(r.output);
    for (const std::string& p : c.listed) EXPECT_TRUE(words.count(p)) << c.name << ": " << p;
    for (const std::string& p : c.notListed) EXPECT_FALSE(words.count(p)) << c.name << ": " << p;
  }

  const DepsRun none = Run("--missing", "all");
  EXPECT_EQ(none.status, 0) << none.output;
  EXPECT_EQ(none.output, "") << "nothing is missing: nothing is printed";
  EXPECT_EQ(none.calls, "");
}

TEST_F(DepsScript, InstallAsksAptForExactlyTheMissingPackages) {
  // The package list apt-get is asked to install, from the recorded calls.
  auto installed = [](const std::string& calls) {
    const size_t at = calls.find("apt-get install ");
    if (at == std::string::npos) return std::set<std::string>{};
    // The length find('\n', at) - at stops at the end of that line; if the line has no newline,
    // npos - at still reaches the end of the text.
    std::set<std::string> words = Words(calls.substr(at, calls.find('\n', at) - at));
    for (auto it = words.begin(); it != words.end();)
      it = (*it == "sudo" || *it == "apt-get" || *it == "install" || (*it)[0] == '-')
               ? words.erase(it)
               : ++it;
    return words;
  };

  // With g++ installed, --program runs apt-get update and asks for the other five program
  // packages, none of the test or documentation tools, and no locale.
  const DepsRun program = Run("--program", "g++");
  EXPECT_EQ(program.status, 0) << program.output;
  EXPECT_NE(program.calls.find("apt-get update"), std::string::npos) << program.calls;
  const std::set<std::string> asked = installed(program.calls);
  for (const std::string& p : kForTheProgram)
    EXPECT_EQ(asked.count(p), p == "g++" ? 0u : 1u) << p << " in: " << program.calls;
  for (const std::string& p : kNotForTheProgram) EXPECT_FALSE(asked.count(p)) << p;
  EXPECT_EQ(program.calls.find("localedef"), std::string::npos)
      << "the program's build needs no test locale";

  // A full install with nothing installed asks apt-get for exactly the set that --missing prints
  // in the same state.
  const DepsRun full = Run("", "");
  EXPECT_EQ(full.status, 0) << full.output;
  EXPECT_EQ(installed(full.calls), Words(Run("--missing", "").output));
  // The tests' decimal-comma locale is made where the script can (as root).
  if (::geteuid() == 0) {
    EXPECT_NE(full.calls.find("localedef -i de_DE -f UTF-8 de_DE.UTF-8"), std::string::npos)
        << full.calls;
  }

  // With everything installed, apt-get is never called, not even for update.
  const DepsRun nothing = Run("", "all");
  EXPECT_EQ(nothing.status, 0) << nothing.output;
  EXPECT_EQ(nothing.calls.find("apt-get"), std::string::npos) << nothing.calls;
}

}  // namespace
