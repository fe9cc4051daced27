// The module's own global launch of a TRVXnml instance with the application's
// launch installed: it runs as `trvxnml convert` runs (RunGlobally) and says
// why it fails.
#include "hostapp/trvxnml/GlobalLaunch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/ProcessInstance.h"
#include "hostapp/loader/ProcessServices.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/Resolver.h"
#include "hostapp/trvxnml/InstanceParameters.h"
#include "hostapp/trvxnml/SampleSet.h"
#include "tests/support/TempDir.h"
#include "tests/support/hostapp/HostServicesFixture.h"
#include "tests/support/hostapp/SharedModule.h"

namespace hostapp {
namespace {

class GlobalLaunch : public ::testing::Test {
 protected:
  // Each test gets the TRVXnml global launch installed, and TearDown removes it by installing null
  // for the same process id, so later tests do not inherit it.
  void SetUp() override { InstallTrvxnmlGlobalLaunch(); }
  void TearDown() override { InstallGlobalLaunchHandler(kTRVXnmlProcessId, nullptr); }

  // "Global/LaunchProcessInstance" as the module calls it.
  api_bool Launch(const ProcessInstance& instance) {
    // The function is resolved by name through the host table and cast to its typed pointer, as
    // the module would do.
    auto launch = reinterpret_cast<HostAPI_Global_LaunchProcessInstance_fn>(
        ResolveHostFunction("Global/LaunchProcessInstance"));
    return launch(instance.Process().handle, instance.Handle(), API_LAUNCH_GLOBAL, 0);
  }
  // The console's lines, ESC sequences as sent.
  static std::vector<std::u16string> Lines() {
    std::vector<std::u16string> lines;
    // Only the text of each recorded write is kept, with its ESC sequences unchanged.
    for (const ConsoleWrite& w : HostConsole::Instance().Recorded()) lines.push_back(w.text);
    return lines;
  }
};

TEST_F(GlobalLaunch, ConvertsTheLaunchedInstancesTargets) {
  testing::RecordedConsole quiet;
  trvx::test::TempDir dir;
  WriteSampleSet(dir / "demo");
  InstanceParameters p;
  p.targetItems.emplace_back(Utf8ToUtf16(dir / "demo/xnml_frame02.xisf"), u"");
  p.outputDirectory = Utf8ToUtf16(dir.MakeDir("out"));
  ProcessInstance instance = ProcessInstance::Create(test::SharedModule().Process("TRVXnml"));
  WriteInstanceParameters(instance, p);

  EXPECT_EQ(Launch(instance), 1);
  const std::vector<std::u16string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  // The first console line is the module's own announcement of the single target, which shows that
  // the instance's parameters reached the module.
  EXPECT_EQ(lines.front(), u"Creating xnml for " + p.targetItems[0].first);
}

TEST_F(GlobalLaunch, RemembersTheOutputEachTargetGotLast) {
  testing::RecordedConsole quiet;
  trvx::test::TempDir dir;
  WriteSampleSet(dir / "demo");
  const std::u16string target = Utf8ToUtf16(dir / "demo/xnml_frame02.xisf");
  // A second name for the same file, used to show that the remembered output is found by the file
  // and not by the path string.
  ASSERT_EQ(::symlink((dir / "demo/xnml_frame02.xisf").c_str(), (dir / "other-name.xisf").c_str()), 0);
  ProcessInstance instance = ProcessInstance::Create(test::SharedModule().Process("TRVXnml"));
  InstanceParameters p;
  p.targetItems.emplace_back(target, u"");
  for (const char* out : {"first", "second"}) {
    p.outputDirectory = Utf8ToUtf16(dir.MakeDir(out));
    WriteInstanceParameters(instance, p);
    ASSERT_EQ(Launch(instance), 1);
    const std::u16string written = Utf8ToUtf16(dir / (std::string(out) + "/frame02_n_w.xnml"));
    // Each launch replaces the remembered output with the file written in that run's directory.
    EXPECT_EQ(LastOutputOf(target), written) << out;
    EXPECT_EQ(LastOutputOf(Utf8ToUtf16(dir / "other-name.xisf")), written) << "the same file";
  }
  // A run that converts nothing leaves what the target got before.
  p.outputDirectory = Utf8ToUtf16(dir / "missing");
  WriteInstanceParameters(instance, p);
  Launch(instance);
  EXPECT_EQ(LastOutputOf(target), Utf8ToUtf16(dir / "second/frame02_n_w.xnml"));
  // A file that was never a launched target has no recorded output.
  EXPECT_EQ(LastOutputOf(Utf8ToUtf16(dir / "demo/xnml_ref_frame.xisf")), std::nullopt);
}

TEST_F(GlobalLaunch, ARefusalIsShownInRedAndBecomesTheHostsLastError) {
  testing::RecordedConsole quiet;
  ProcessInstance instance = ProcessInstance::Create(test::SharedModule().Process("TRVXnml"));
  ClearHostError();
  // No parameters were written, so the module refuses with 0. The refusal becomes kHostErrorState,
  // whose message carries the function name as a prefix, and it is shown as a single red line,
  // ESC[31m to ESC[39m.
  EXPECT_EQ(Launch(instance), 0);
  EXPECT_EQ(LastHostError(), kHostErrorState);
  EXPECT_EQ(HostErrorMessage(kHostErrorState),
            u"Global/LaunchProcessInstance: No target images have been defined.");
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{
                         u"\x1b[31mNo target images have been defined.\x1b[39m"}));
}

// The launch checks the rows as `convert` does: a target that cannot be
// handed over is one red line in the host's own voice before the run, the
// module never sees it, and the rest are converted.
TEST_F(GlobalLaunch, RowsThatFailTheCheckAreLeftOutWithALine) {
  testing::RecordedConsole quiet;
  trvx::test::TempDir dir;
  WriteSampleSet(dir / "demo");
  InstanceParameters p;
  p.targetItems = {{Utf8ToUtf16(dir / "missing.xisf"), u""},
                   {Utf8ToUtf16(dir / "demo/xnml_frame02.xisf"), u""}};
  p.outputDirectory = Utf8ToUtf16(dir.MakeDir("out"));
  ProcessInstance instance = ProcessInstance::Create(test::SharedModule().Process("TRVXnml"));
  WriteInstanceParameters(instance, p);

  // The launch still succeeds: the missing row gets a red "skipped" line before the run, and the
  // module's first line is the announcement of the second row.
  EXPECT_EQ(Launch(instance), 1);
  const std::vector<std::u16string> lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"\x1b[31m*** Error: " + p.targetItems[0].first +
                          u": no such file; skipped\x1b[39m");
  EXPECT_EQ(lines[1], u"Creating xnml for " + p.targetItems[1].first);
  EXPECT_TRUE(std::filesystem::exists(dir / "out/frame02_n_w.xnml"));
}

}  // namespace
}  // namespace hostapp
