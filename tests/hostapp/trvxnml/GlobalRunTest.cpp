// One global run of the TRVXnml process through the loaded module library: the
// path `trvxnml convert` and the panel's global apply share.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "hostapp/trvxnml/GlobalRun.h"
#include "hostapp/trvxnml/SampleSet.h"
#include "hostapp/xisf/XisfWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/hostapp/HostServicesFixture.h"
#include "tests/support/hostapp/SharedModule.h"

namespace hostapp {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;
using Outcome = GlobalRunResult::Outcome;

// The demo set's two targets, converted into `out`.
InstanceParameters DemoTargets(const trvx::test::TempDir& dir) {
  // Writes the sample set again on every call and creates the out directory inside dir; the two
  // targets are in row order.
  WriteSampleSet(dir / "demo");
  InstanceParameters p;
  for (const char* name : {"xnml_frame02.xisf", "xnml_frame03_rgb.xisf"})
    p.targetItems.emplace_back(Utf8ToUtf16(dir / ("demo/" + std::string(name))), u"");
  p.outputDirectory = Utf8ToUtf16(dir.MakeDir("out"));
  return p;
}

// Sorted so that comparisons do not depend on the order the directory lists its entries; a missing
// directory makes the iterator throw.
std::vector<std::string> Outputs(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The panel runs its instance again and again with the module loaded.
TEST(GlobalRun, ConvertsTheTargetsAndKeepsTheModuleLoaded) {
  testing::RecordedConsole quiet;
  trvx::test::TempDir dir;
  const InstanceParameters p = DemoTargets(dir);

  const GlobalRunResult first = RunGlobally(test::SharedModule(), p);
  EXPECT_EQ(first.outcome, Outcome::Succeeded);
  EXPECT_EQ(first.ExitStatus(), 0);
  EXPECT_EQ(first.message, "");
  const std::vector<std::string> once = Outputs(dir / "out");
  ASSERT_EQ(once.size(), 2u);
  for (const std::string& name : once) EXPECT_THAT(name, ::testing::EndsWith(".xnml"));

  // The shared module stays loaded between runs. The second run gives four files, because existing
  // outputs are not overwritten and new names are reserved.
  ASSERT_TRUE(test::SharedModule().IsLoaded());
  const GlobalRunResult second = RunGlobally(test::SharedModule(), p);
  EXPECT_EQ(second.outcome, Outcome::Succeeded);
  EXPECT_EQ(Outputs(dir / "out").size(), 4u) << "without overwriting, new names are reserved";
}

// A Cancel asked while the first target is converted: the module's next
// console write fails, so its execution ends there as after a user's abort,
// and nothing of its report reaches the console.
TEST(GlobalRun, ACancelledRunEndsBeforeTheNextTargetAndSaysNothingMore) {
  testing::RecordedConsole recorded;
  trvx::test::TempDir dir;
  const InstanceParameters p = DemoTargets(dir);
  ConversionTally tally(p);
  // The terminal sink sees the console text as it is printed, so a cancel is asked as soon as the
  // first target names its output. SetTerminalSink returns the old sink, which is put back right
  // after the run.
  auto previous = HostConsole::Instance().SetTerminalSink([&tally](std::string_view text) {
    if (text.find("Writing output file") != std::string_view::npos) tally.Cancel();
  });
  // Passing the tally lets its Admit verdicts decide which module writes the console lets through.
  const GlobalRunResult result = RunGlobally(test::SharedModule(), p, &tally);
  HostConsole::Instance().SetTerminalSink(previous);
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.targets, 2u);
  // targets is the row count, 2; converted is 1, since the first target's file was written before
  // b's begin line was refused.
  EXPECT_EQ(result.converted, 1u);
  EXPECT_EQ(Outputs(dir / "out"), (std::vector<std::string>{"frame02_n_w.xnml"}));
  for (const ConsoleWrite& w : recorded.Writes())
    EXPECT_EQ(Utf16ToUtf8(w.text).find("Error"), std::string::npos) << Utf16ToUtf8(w.text);
  ASSERT_EQ(recorded.Writes().size(), 2u) << "the first target's two lines only";

  // A run without a tally afterwards converts both targets, so the cancel left no state behind in
  // the module.
  const GlobalRunResult again = RunGlobally(test::SharedModule(), p);
  EXPECT_EQ(again.outcome, Outcome::Succeeded) << "the module runs again as before";
  EXPECT_EQ(again.converted, 2u);
}

TEST(GlobalRun, RefusalsAndFailuresGiveTheirStatusAndMessage) {
  testing::RecordedConsole quiet;
  trvx::test::TempDir dir;
  struct Case {
    const char* name;
    std::vector<std::pair<std::u16string, std::u16string>> targets;
    Outcome outcome;
    int status;
    std::string message;
  } cases[] = {
      {"no targets", {}, Outcome::Refused, 1, "No target images have been defined."},
      // No image format for the file: the module's error ends the execution.
      {"not an image", {{Utf8ToUtf16(dir.Touch("frame.fits", "x")), u""}}, Outcome::Failed, 1, ""},
  };
  for (const Case& c : cases) {
    InstanceParameters p;
    p.targetItems = c.targets;
    const GlobalRunResult r = RunGlobally(test::SharedModule(), p);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.ExitStatus(), c.status) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
  }
}

// The module calls an execution whose targets were all skipped a success;
// the result tells how many produced their file, and the exit status 3 says
// that not all did.
TEST(GlobalRun, CountsTheTargetsThatProducedTheirFile) {
  testing::RecordedConsole quiet;
  trvx::test::TempDir dir;
  const InstanceParameters demo = DemoTargets(dir);
  InstanceParameters p = demo;
  const float pixel = 0.5f;
  const std::string noKeywords = dir / "xnml_no_keywords.xisf";
  // A 1x1 grey image with no keywords, which the module skips while still reporting success.
  WriteXisf(noKeywords, 1, 1, 1, ColorSpace::Gray, &pixel, {});
  p.targetItems.insert(p.targetItems.begin() + 1, {Utf8ToUtf16(noKeywords), u""});

  const GlobalRunResult some = RunGlobally(test::SharedModule(), p);
  EXPECT_EQ(some.outcome, Outcome::Succeeded);
  EXPECT_EQ(some.targets, 3u);
  EXPECT_EQ(some.converted, 2u);
  // Status 3 marks a successful execution in which fewer targets than rows produced their file:
  // here 2 of 3, and below 0 of 1; when all produce their file the status is 0.
  EXPECT_EQ(some.ExitStatus(), 3);
  EXPECT_EQ(Outputs(dir / "out").size(), 2u);

  p.targetItems = {{Utf8ToUtf16(noKeywords), u""}};
  const GlobalRunResult none = RunGlobally(test::SharedModule(), p);
  EXPECT_EQ(none.outcome, Outcome::Succeeded);
  EXPECT_EQ(none.converted, 0u);
  EXPECT_EQ(none.ExitStatus(), 3);

  const GlobalRunResult all = RunGlobally(test::SharedModule(), demo);
  EXPECT_EQ(all.converted, 2u);
  EXPECT_EQ(all.targets, 2u);
  EXPECT_EQ(all.ExitStatus(), 0);
}

// A module that defines no TRVXnml process cannot run it.
int32_t Install(int32_t) { return 0; }
int32_t Identify(api_module_description** out, int32_t phase) {
  // Static so the pointer handed out stays valid after the call; the record is given only when the
  // phase is 1.
  static api_module_description record{};
  record.name = "Empty";
  record.apiVersion = API_VERSION;
  if (phase == 1) *out = &record;
  return 0;
}
// Opens and closes a definition context with nothing inside it, so the module loads but defines no
// process.
int32_t Initialize(api_handle, api_function_resolver resolver, uint32_t) {
  reinterpret_cast<HostAPI_ModuleDefinition_EnterModuleDefinitionContext_fn>(
      resolver("ModuleDefinition/EnterModuleDefinitionContext"))();
  reinterpret_cast<HostAPI_ModuleDefinition_ExitModuleDefinitionContext_fn>(
      resolver("ModuleDefinition/ExitModuleDefinitionContext"))();
  return 0;
}

TEST(GlobalRun, AModuleWithoutTheProcessIsUnusable) {
  // Attached from entry points in this test binary, with no library file involved.
  std::unique_ptr<LoadedModule> empty =
      LoadedModule::Attach("empty", ModuleEntryPoints{&Identify, &Initialize, &Install});
  InstanceParameters p;
  p.targetItems = {{u"/data/xnml_a.xisf", u""}};
  const GlobalRunResult r = RunGlobally(*empty, p);
  EXPECT_EQ(r.outcome, Outcome::Unusable);
  EXPECT_EQ(r.ExitStatus(), 2);
  EXPECT_EQ(r.message, "module Empty defines no process 'TRVXnml'");
}

TEST(GlobalRun, LoadingRunsOnceAndUnloads) {
  // The shared fixture's library is released first; if it were still resident, the RTLD_NOLOAD
  // check below would find it and fail for the wrong reason.
  test::ReleaseSharedModule();  // this test loads the library itself
  testing::RecordedConsole quiet;
  trvx::test::TempDir dir;
  const GlobalRunResult r = LoadAndRunGlobally(TRVX_TEST_MODULE_PATH, DemoTargets(dir));
  EXPECT_EQ(r.outcome, Outcome::Succeeded);
  EXPECT_EQ(Outputs(dir / "out").size(), 2u);
  // RTLD_NOLOAD returns a handle only when the library is already loaded, and that handle adds a
  // reference, hence the dlclose.
  void* resident = dlopen(TRVX_TEST_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(resident, nullptr) << "the library stayed loaded";
  if (resident != nullptr) dlclose(resident);
}

TEST(GlobalRun, AModuleThatCannotBeLoadedRunsNothing) {
  const std::string path = "/nonexistent/dir/TRVXnml-pxm.so";
  const GlobalRunResult r = LoadAndRunGlobally(path, InstanceParameters());
  EXPECT_EQ(r.outcome, Outcome::NotLoaded);
  EXPECT_EQ(r.ExitStatus(), 2);
  // Not loaded gives exit status 2, the same as an unusable module, with the path in the message
  // before the loader's reason.
  EXPECT_THAT(r.message, StartsWith("cannot load module " + path + ": "));
}

}  // namespace
}  // namespace hostapp
