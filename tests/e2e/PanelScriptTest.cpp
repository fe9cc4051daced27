// `trvxnml panel --script`: exit statuses, the `state` line, and a global
// apply that makes what `trvxnml convert` makes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;
using trvx::test::Outcome;
using trvx::test::ReadFileBytes;
using Json = nlohmann::ordered_json;

// ordered_json keeps keys in the order they were parsed, so the list is the order the panel
// printed them and tests check that order, not only the set.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

class PanelScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid and the test's name give concurrent suites and each test a folder of their own.
    dir_ = fs::temp_directory_path() /
           ("trvxnml-script-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Cleared first in case an earlier run with the same pid and name left the folder behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `trvxnml ARGS` in the test folder.
  Outcome Trvxnml(const std::string& args) {
    // cd makes relative paths in ARGS resolve in the test folder; stdout.txt and stderr.txt are
    // rewritten on every call.
    const std::string cmd = "cd '" + dir_.string() + "' && '" + TRVX_TEST_HOST_EXE + "' " + args +
                            " >stdout.txt 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(dir_ / "stdout.txt"),
            ReadFileBytes(dir_ / "stderr.txt")};
  }
  // Runs a panel script with its own settings file.
  Outcome Panel(const std::string& script, const std::string& options = "") {
    std::ofstream(dir_ / "script.panel") << script;
    // settings.ini stays between calls within one test, so a second run reads what the first
    // saved.
    return Trvxnml("panel --settings settings.ini --script script.panel " + options);
  }

  fs::path dir_;
};

TEST_F(PanelScript, UsageErrorsRunNothing) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"launch\nclik AddFiles_PushButton\n", "line 3: unknown action 'clik'"},
      {"move 1\n", "line 2: usage: move X Y"},
      {"type OutputDirectory_Edit \"open\n", "line 2: unterminated quote"},
      {"drop TargetImages_TreeBox --meta\n", "usage: drop NAME [--meta] PATH..."},
  };
  for (const Case& c : cases) {
    // Line 1 would leave a picture if anything ran.
    const Outcome o = Panel(std::string("screenshot before.png\n") + c.script);
    EXPECT_EQ(o.status, 2) << c.script;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(dir_ / "before.png")) << "nothing ran";
  }
  // Option errors also end with status 2: zero is no number, and a missing script cannot be read.
  EXPECT_EQ(Trvxnml("panel --pixel-ratio zero").status, 2);
  EXPECT_EQ(Trvxnml("panel --script missing.panel").status, 2);
}

TEST_F(PanelScript, FailedActionsAreReportedAndTheScriptGoesOn) {
  // Failed actions end with 1 rather than the usage status 2. Each error names its line and its
  // action, and the script continues.
  const Outcome o = Panel(
      "click NoSuch_PushButton\n"
      "select TargetImages_TreeBox 0\n"
      "import missing.json\n"
      "click Global_Sizer\n"
      "drag OutputDirectory_Edit .\n"
      "drag OutputDirectory_Edit . ..\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("line 1: click: no control named 'NoSuch_PushButton'"), std::string::npos)
      << o.err;
  // The tree is still empty, so no index is in range.
  EXPECT_NE(o.err.find("line 2: select: index 0 is out of range (0 nodes)"), std::string::npos);
  // For a missing file only the start of the error is checked.
  EXPECT_NE(o.err.find("line 3: import: "), std::string::npos);
  EXPECT_NE(o.err.find("line 4: click: 'Global_Sizer' is a sizer"), std::string::npos);
  EXPECT_EQ(o.out, "accepted\nrefused\n") << "the later actions ran";
}

// Import reads instance files with the command line's reader: a file that
// would end the program or name other files is one line naming it, and the
// script goes on.
TEST_F(PanelScript, ImportRefusesHostileInstanceFilesNamingThem) {
  // 1e400 lies beyond a double's range. The value begins at column 28, after the brace, the
  // 24-character quoted key, the colon and a space.
  std::ofstream(dir_ / "huge.json") << "{\"overwriteExistingFiles\": 1e400}";
  std::ofstream(dir_ / "nul.json") << R"({"targetItems": [["real\u0000.xisf", ""]]})";
  const Outcome o = Panel("import huge.json\nimport nul.json\nstate\n");
  EXPECT_EQ(o.status, 1) << o.err;
  const std::string huge = (dir_ / "huge.json").string(), nul = (dir_ / "nul.json").string();
  EXPECT_NE(o.err.find("line 1: import: " + huge +
                       ": parse error at line 1, column 28: number out of range: 1e400\n"),
            std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("line 2: import: " + nul +
                       ": \"targetItems\" row 1: \"targetPath\" is not a valid file name: it "
                       "holds a NUL character\n"),
            std::string::npos)
      << o.err;
  const Json state = Json::parse(o.out);
  // stdout holds only the state line, and its empty targetItems shows neither file added anything.
  EXPECT_EQ(state["instance"]["targetItems"], Json::array()) << "nothing was imported";
}

TEST_F(PanelScript, StateLineHasTheDocumentedShape) {
  // The dialog answers b before a, but the tree sorts on Filename, so node 0 is xnml_a and node 1,
  // the selected one, is xnml_b. The typed directory loses its leading and trailing spaces but
  // keeps the inner one.
  const Outcome o = Panel(
      "answer-files /d/xnml_b.xisf /d/xnml_a.xisf\n"
      "click AddFiles_PushButton\n"
      "select TargetImages_TreeBox 1\n"
      "current TargetImages_TreeBox 0\n"
      "type OutputDirectory_Edit \"  /out dir \"\n"
      "state\n");
  ASSERT_EQ(o.status, 0) << o.err;
  // The only newline is the last byte: one line of JSON.
  ASSERT_EQ(o.out.find('\n'), o.out.size() - 1) << "one line";
  const Json state = Json::parse(o.out);
  EXPECT_EQ(Keys(state), (std::vector<std::string>{"window", "controls", "tree", "instance",
                                                   "console", "bar", "help"}));
  const Json& window = state["window"];
  EXPECT_EQ(Keys(window), (std::vector<std::string>{"title", "x", "y", "width", "height", "minWidth",
                                                    "minHeight", "maxWidth", "maxHeight"}));
  EXPECT_EQ(window["title"], "TRVXnml");
  // Its minimum width is its current width.
  EXPECT_EQ(window["minWidth"], window["width"]);

  const Json& controls = state["controls"];
  EXPECT_EQ(controls.size(), 18u) << "every GUIData member but the seven sizers";
  const Json& add = controls["AddFiles_PushButton"];
  EXPECT_EQ(Keys(add), (std::vector<std::string>{"visible", "enabled", "text", "checked",
                                                 "toolTip", "x", "y", "width", "height",
                                                 "minWidth", "minHeight", "maxWidth", "maxHeight",
                                                 "icon"}));
  EXPECT_EQ(add["text"], "Add");
  EXPECT_EQ(add["icon"], ":/icons/add.png");
  EXPECT_EQ(controls["TargetImages_SectionBar"]["text"], "Target Images (xnml_*.xisf)");
  EXPECT_EQ(controls["Info_SectionBar"]["text"], "TRVXnml");
  EXPECT_NE(controls["Info_Label"]["text"].get<std::string>().find("<b>Creates"), std::string::npos);
  EXPECT_EQ(controls["OutputDirectory_Edit"]["text"], "/out dir");
  EXPECT_EQ(controls["UseWeightPostfix_CheckBox"]["checked"], true);
  EXPECT_EQ(controls["OutputDirectory_ToolButton"]["maxWidth"], 20);
  EXPECT_EQ(controls["TargetImages_TreeBox"]["maxHeight"], 2147483647);

  const Json& tree = state["tree"];
  EXPECT_EQ(Keys(tree), (std::vector<std::string>{"headers", "columnVisible", "sortColumn",
                                                  "nodes", "current"}));
  EXPECT_EQ(tree["headers"], Json::array({"Path", "Filename"}));
  // The Path column is hidden, the Filename column is shown, and the sort is on column 1.
  EXPECT_EQ(tree["columnVisible"], Json::array({false, true}));
  EXPECT_EQ(tree["sortColumn"], 1);
  const Json& nodes = tree["nodes"];
  ASSERT_EQ(nodes.size(), 2u);
  // text[0] is the Path column; the Filename column's tool tip carries the full path.
  EXPECT_EQ(nodes[0]["text"][0], "/d/xnml_a.xisf");
  EXPECT_EQ(nodes[0]["toolTip"][1], "/d/xnml_a.xisf");
  EXPECT_EQ(nodes[1]["selected"], true);
  EXPECT_EQ(tree["current"], 0);

  const Json& instance = state["instance"];
  EXPECT_EQ(Keys(instance),
            (std::vector<std::string>{"targetItems", "outputDirectory", "overwriteExistingFiles",
                                      "useWeightPostfix", "usePSFScaleSNR", "version"}));
  // Instance rows follow the tree's order; each is a pair of the path and an empty second entry.
  EXPECT_EQ(instance["targetItems"][1], Json::array({"/d/xnml_b.xisf", ""}));
  EXPECT_EQ(instance["outputDirectory"], "/out dir");
  EXPECT_EQ(instance["usePSFScaleSNR"], true);
  EXPECT_EQ(instance["version"], 5.0);
}

// XNML text without its creation time, which differs between two runs.
std::string WithoutTime(const std::string& xnml) {
  // Removes the whole element, tags included, so two outputs compare equal when only their
  // creation times differ.
  return std::regex_replace(xnml, std::regex("<CreationTime>[^<]*</CreationTime>"), "");
}

TEST_F(PanelScript, ApplyGlobalMakesWhatConvertMakes) {
  // sample writes the three demo images used as targets.
  ASSERT_EQ(Trvxnml("sample demo").status, 0);
  const std::string demo = (dir_ / "demo").string();
  const std::string out = (dir_ / "out").string();
  const std::string targets = demo + "/xnml_frame02.xisf " + demo + "/xnml_frame03_rgb.xisf " +
                              demo + "/xnml_ref_frame.xisf";
  fs::create_directories(out);
  const Outcome panel = Panel("answer-files " + targets + "\nclick AddFiles_PushButton\n"
                              "type OutputDirectory_Edit \"" + out + "\"\napply-global\n",
                              "--console-log panel.log");
  ASSERT_EQ(panel.status, 0) << panel.err;
  // The panel's outputs move aside so that convert writes into an empty folder at the same path,
  // which keeps the paths in both console logs alike.
  fs::rename(out, dir_ / "panel-out");
  const Outcome convert =
      Trvxnml("convert --output-dir '" + out + "' --console-log convert.log " + targets);
  ASSERT_EQ(convert.status, 0) << convert.err;

  // The two logs must match byte for byte; the next check keeps two empty logs from passing.
  EXPECT_EQ(ReadFileBytes(dir_ / "panel.log"), ReadFileBytes(dir_ / "convert.log"));
  EXPECT_NE(ReadFileBytes(dir_ / "panel.log").find("Writing output file: "), std::string::npos);
  int files = 0;
  // Every file convert wrote needs a twin with the same name and content, and the counts below
  // rule out extra files on either side.
  for (const auto& entry : fs::directory_iterator(out)) {
    ++files;
    const fs::path twin = dir_ / "panel-out" / entry.path().filename();
    ASSERT_TRUE(fs::exists(twin)) << twin;
    EXPECT_EQ(WithoutTime(ReadFileBytes(twin)), WithoutTime(ReadFileBytes(entry.path()))) << twin;
  }
  EXPECT_EQ(files, 3);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "panel-out"), fs::directory_iterator()), 3);
}

TEST_F(PanelScript, ExportedInstanceRunsWithConvert) {
  ASSERT_EQ(Trvxnml("sample demo").status, 0);
  fs::create_directories(dir_ / "out");
  // The checkbox starts checked, so the click turns the weight postfix off before the instance is
  // exported with the absolute output folder.
  const Outcome panel = Panel("answer-files demo/xnml_frame02.xisf\nclick AddFiles_PushButton\n"
                              "type OutputDirectory_Edit \"" + (dir_ / "out").string() +
                              "\"\nclick UseWeightPostfix_CheckBox\nexport run.json\n");
  ASSERT_EQ(panel.status, 0) << panel.err;
  const Outcome convert = Trvxnml("convert --instance run.json");
  ASSERT_EQ(convert.status, 0) << convert.err;
  // convert runs the exported instance alone and writes its single target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 1);
}

TEST_F(PanelScript, EndOfScriptSavesGeometryAndScreenshotsArePictures) {
  // The window's move is saved to settings.ini as Left and Top when the script ends.
  const Outcome o = Panel("move 17 23\nscreenshot shot.png\n", "--screenshot end.png");
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string settings = ReadFileBytes(dir_ / "settings.ini");
  EXPECT_NE(settings.find("Left=17"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Top=23"), std::string::npos) << settings;
  for (const char* png : {"shot.png", "end.png"}) {
    const std::string bytes = ReadFileBytes(dir_ / png);
    // A real picture is over 1000 bytes.
    ASSERT_GT(bytes.size(), 1000u) << png;
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
  }
  // The next run reads the same settings.ini and starts the window where the first left it.
  const Outcome again = Panel("state\n");
  const Json state = Json::parse(again.out);
  EXPECT_EQ(state["window"]["x"], 17) << "restored at the next start";
  EXPECT_EQ(state["window"]["y"], 23);
}

// `state` shows the Process Console: its text without markup and the run's
// progress. A Cancel (clicked once one target is done, right after a picture
// of the console is taken) ends the run after the target in hand; the next
// run converts everything.
TEST_F(PanelScript, StateShowsTheConsoleAndCancelStopsBetweenTargets) {
  ASSERT_EQ(Trvxnml("sample demo").status, 0);
  fs::create_directories(dir_ / "out");
  // The first apply-global is cancelled once one target is done, and a picture of the console is
  // taken at that point. A `state` follows each apply, so stdout holds two lines.
  const Outcome o = Panel(
      "answer-files demo/xnml_frame02.xisf demo/xnml_frame03_rgb.xisf demo/xnml_ref_frame.xisf\n"
      "click AddFiles_PushButton\n"
      "type OutputDirectory_Edit \"" + (dir_ / "out").string() + "\"\n"
      "apply-global --cancel-after 1 --console-picture-at 1 mid.png\nstate\napply-global\n"
      "state\n");
  ASSERT_EQ(o.status, 0) << o.err;
  // The first line is the cancelled run's state, the rest the finished run's.
  const size_t firstEnd = o.out.find('\n');
  const Json cancelled = Json::parse(o.out.substr(0, firstEnd));
  const Json finished = Json::parse(o.out.substr(firstEnd + 1));
  EXPECT_EQ(Keys(cancelled["console"]), (std::vector<std::string>{"visible", "text", "progress"}));
  // The Cancel came with one target done and the target in hand still finished, so 2 of 3 are done
  // and the third never began.
  EXPECT_EQ(cancelled["console"]["progress"],
            Json::parse(R"({"done": 2, "total": 3, "shown": false})"));
  const std::string text = cancelled["console"]["text"];
  EXPECT_EQ(text.find("<raw>"), std::string::npos) << "markup resolved";
  EXPECT_NE(text.find("Writing output file: " + (dir_ / "out/frame03_rgb_n_w.xnml").string() +
                      "\n"),
            std::string::npos)
      << text;
  // The summary ends the text: a time with one decimal, then "; cancelled".
  EXPECT_TRUE(std::regex_search(text, std::regex("\n2 of 3 targets converted in [0-9]+\\.[0-9] "
                                                 "s; cancelled\n$")))
      << text;
  EXPECT_EQ(text.find("ref_frame"), std::string::npos) << "the third never began";
  // A cancel is not an error, so nothing on stderr says Error.
  EXPECT_EQ(o.err.find("Error"), std::string::npos) << o.err;
  EXPECT_EQ(finished["console"]["progress"]["done"], 3);
  EXPECT_TRUE(std::regex_search(finished["console"]["text"].get<std::string>(),
                                std::regex("\n3 of 3 targets converted in [0-9.]+ s\n$")));
  // Five files: two from the cancelled run and three from the full one, so the second run's
  // outputs for the first two targets sit beside the earlier ones.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 5);
  EXPECT_EQ(ReadFileBytes(dir_ / "mid.png").substr(1, 3), "PNG")
      << "the console in the middle of the run";
  const Outcome usage = Panel("apply-global --cancel-after\n");
  // --cancel-after without its number is a usage error.
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("usage: apply-global [--cancel-after N]"), std::string::npos);
}

// `press` clicks the bottom bar's buttons: Export adds the suffix, and
// Documentation shows the process's page beside the program.
TEST_F(PanelScript, PressedBarButtonsExportAndShowTheDocumentation) {
  // The second answer-files answers the save dialog that Export opens, and the name gains .json.
  const Outcome o = Panel(
      "answer-files demo/xnml_a.xisf\nclick AddFiles_PushButton\n"
      "answer-files exported\npress Export...\npress Documentation\nstate\n"
      "press Nothing\n");
  EXPECT_EQ(o.status, 1) << "the last press names no button";
  EXPECT_NE(o.err.find("line 7: press: the bar has no button 'Nothing'"), std::string::npos)
      << o.err;
  EXPECT_TRUE(fs::exists(dir_ / "exported.json"));
  const Json state = Json::parse(o.out);
  EXPECT_EQ(state["help"]["visible"], true);
  EXPECT_EQ(state["help"]["title"], "TRVXnml Documentation");
  // The help page is TRVXnml.html in the panel program's folder.
  EXPECT_EQ(fs::path(state["help"]["source"].get<std::string>()),
            fs::path(TRVX_TEST_PANEL_EXE).parent_path() / "TRVXnml.html");
  EXPECT_EQ(state["bar"][2]["text"], "Apply Global");
  EXPECT_EQ(state["bar"][2]["enabled"], true);
  // bar[2] is the third bar button; a y beyond the window's height puts it below the client area.
  EXPECT_GT(state["bar"][2]["y"].get<int>(), state["window"]["height"].get<int>())
      << "below the client area";
  // The console must not report that the documentation was missing.
  EXPECT_EQ(state["console"]["text"].get<std::string>().find("No documentation"),
            std::string::npos);
}

}  // namespace
