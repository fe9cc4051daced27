// scripts/check-layering.sh on small trees: the checkout's CMakeLists.txt and
// docs/architecture.md (which state the orders) and a few source files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Outcome of one script run: the exit code (-1 when the shell did not exit normally) and stdout
// and stderr combined.
struct CheckRun {
  int status = -1;
  std::string output;
};

class CheckLayering : public ::testing::Test {
 protected:
  // Each test gets its own tree under the temp directory, named by process id and test name so
  // that concurrent runs and reruns don't collide. remove_all first clears a tree left behind by
  // an interrupted run. The checkout's CMakeLists.txt and docs/architecture.md are copied in
  // because the script reads the layer orders from them.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("trvx-layering-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::create_directories(root_ / "docs");
    for (const char* name : {"CMakeLists.txt", "docs/architecture.md"})
      fs::copy_file(fs::path(TRVX_SOURCE_DIR) / name, root_ / name);
    // A tree that keeps the rules; there is no gui/ folder.
    Write("core/String.h", "#include <string>\n#include \"core/SharedData.h\"\n");
    Write("file/File.h", "#include \"core/String.h\"\n");
    Write("host/FileFormat.cpp", "#include \"file/File.h\"\n#include \"host/FileFormat.h\"\n");
    Write("framework/MetaModule.h", "#include \"host/APIInterface.h\"\n");
    Write("module/library/LibraryUnload.cpp", "#include \"module/TRVXModule.h\"\n");
    Write("hostapp/loader/ModuleLoader.cpp",
          "#include \"host/EntryPoints.h\"\n#include \"host/HostAPI.h\"\n"
          "#include \"host/api/Global.h\"\n#include \"hostapp/services/Resolver.h\"\n");
    // The host's own folders: the generic host, the application, its programs.
    Write("hostapp/base/TextCodec.h", "#include <string>\n");
    Write("hostapp/panel/driver/PanelHost.cpp",
          "#include \"hostapp/loader/ModuleLoader.h\"\n"
          "#include \"hostapp/panel/platform/PanelContext.h\"\n");
    Write("hostapp/trvxnml/GlobalRun.cpp",
          "#include \"hostapp/base/TextCodec.h\"\n#include \"hostapp/loader/ModuleLoader.h\"\n");
    Write("hostapp/panel/program/PanelMain.cpp",
          "#include \"hostapp/panel/script/ScriptRunner.h\"\n"
          "#include \"hostapp/trvxnml/GlobalRun.h\"\n#include \"hostapp/cli/ExitStatus.h\"\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Creates any missing parent folders, then replaces the file's contents with text.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }

  // Runs the script with bash on the tree, sends all output to check.txt inside the tree and reads
  // it back. The paths are single-quoted, so they must not contain a single quote.
  CheckRun Run() {
    const fs::path out = root_ / "check.txt";
    const std::string command = "bash '" + std::string(TRVX_SOURCE_DIR) +
                                "/scripts/check-layering.sh' '" + root_.string() + "' >'" +
                                out.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(out);
    CheckRun r;
    // WEXITSTATUS means something only when WIFEXITED holds, so a death by signal is recorded as
    // -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
  }

  fs::path root_;
};

// Both an absent gui folder and an empty one must pass.
TEST_F(CheckLayering, ATreeThatKeepsTheRulesPassesWithAndWithoutAnEmptyLayer) {
  CheckRun missing = Run();
  EXPECT_EQ(missing.status, 0) << missing.output;
  fs::create_directories(root_ / "gui");
  CheckRun empty = Run();
  EXPECT_EQ(empty.status, 0) << empty.output;
}

// Each case breaks one rule on top of the passing tree and expects exit 1 plus a message naming
// the file and, for includes, the line. The tree is restored before the next case, so each case
// sees only its own fault. The two docs cases replace architecture.md with a single order line.
TEST_F(CheckLayering, EachBrokenRuleFailsNamingTheFileAndLine) {
  struct Case {
    const char* name;
    std::string file;
    std::string text;
    std::string message;  // part of the output
  } cases[] = {
      {"upward include", "core/Exception.h", "#include \"core/String.h\"\n#include \"host/Console.h\"\n",
       "core/Exception.h:2: core includes host/Console.h from the layer above it"},
      {"gui above framework", "gui/Control.h", "#include \"framework/ProcessInterface.h\"\n",
       "gui/Control.h:1: gui includes framework/ProcessInterface.h"},
      {"include with spaces", "xml/XML.cpp", "  #  include   \"xnml/TimePoint.h\"\n",
       "xml/XML.cpp:1: xml includes xnml/TimePoint.h"},
      {"module includes the stand-in host", "module/EntryPoints.cpp",
       "#include \"hostapp/services/Resolver.h\"\n",
       "module/EntryPoints.cpp:1: module includes hostapp/services/Resolver.h from outside"},
      {"stand-in host includes module internals", "hostapp/cli/Cli.cpp",
       "#include \"host/api/Global.h\"\n#include \"core/String.h\"\n",
       "hostapp/cli/Cli.cpp:2: hostapp includes the module's core/String.h"},
      {"stand-in host includes a folder above it", "hostapp/base/TextCodec.cpp",
       "#include \"hostapp/base/TextCodec.h\"\n#include \"hostapp/cli/Trvxnml.h\"\n",
       "hostapp/base/TextCodec.cpp:2: base includes hostapp/cli/Trvxnml.h from the folder above it"},
      {"services call up into the loader", "hostapp/services/Resolver.cpp",
       "#include \"hostapp/loader/HostServices.h\"\n",
       "hostapp/services/Resolver.cpp:1: services includes hostapp/loader/HostServices.h from the "
       "folder above it"},
      {"generic panel includes the application", "hostapp/panel/services/GlobalServices.cpp",
       "#include \"hostapp/trvxnml/GlobalRun.h\"\n",
       "hostapp/panel/services/GlobalServices.cpp:1: panel/services includes "
       "hostapp/trvxnml/GlobalRun.h from the folder above it"},
      {"panel rooms out of order", "hostapp/panel/driver/PanelHost.h",
       "#include \"hostapp/panel/script/NameMap.h\"\n",
       "hostapp/panel/driver/PanelHost.h:1: panel/driver includes hostapp/panel/script/NameMap.h"},
      {"include of no folder of the order", "hostapp/cli/Main.cpp",
       "#include \"hostapp/Stray.h\"\n",
       "hostapp/cli/Main.cpp:1: cli includes hostapp/Stray.h from outside the host's order"},
      {"source file in no folder of the order", "hostapp/main.cpp", "int main() {}\n",
       "hostapp/main.cpp: not in a folder of the host's order"},
      {"module order out of order in the docs", "docs/architecture.md",
       "    core < host < file < gui < compression < xml < xnml < engine < framework < process < "
       "interface < module\n",
       "docs/architecture.md: the module's layers are not given as"},
      {"host order missing from the docs", "docs/architecture.md",
       "    core < file < host < gui < compression < xml < xnml < engine < framework < process < "
       "interface < module\n",
       "docs/architecture.md: the host's folders are not given as"},
  };
  for (const Case& c : cases) {
    const fs::path file = root_ / c.file;
    std::string before;
    // A file that already exists, such as docs/architecture.md, is saved before it is overwritten
    // so that it can be put back; a file the case creates is removed instead.
    if (fs::exists(file)) {
      std::ifstream in(file);
      before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Write(c.file, c.text);
    CheckRun r = Run();
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << "\n" << r.output;
    // Back to the tree that keeps the rules.
    if (before.empty())
      fs::remove(file);
    else
      Write(c.file, before);
  }
  // A final run proves that every case was undone.
  CheckRun clean = Run();
  EXPECT_EQ(clean.status, 0) << clean.output;
}

}  // namespace
