// Exception::Show without a host: the report target the host layer would
// install, stood in for by a recording one, and stderr.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Exception.h"

namespace px {
namespace {

struct Target {
  bool mainThread = true;
  bool accepts = true;
  std::vector<std::string> reports;
};
Target g_target;

const Exception::ReportTarget kRecording{
    [] { return g_target.mainThread; },
    [](const String& report) {
      if (g_target.accepts) g_target.reports.push_back(report.ToStdUTF8());
      return g_target.accepts;
    }};

class ExceptionShow : public ::testing::Test {
 protected:
  void SetUp() override { g_target = Target(); }
  void TearDown() override {
    Exception::SetReportTarget(nullptr);
    Exception::EnableConsoleOutput(true);
    Exception::EnableGUIOutput(false);
  }
  // What Show() wrote to stderr.
  static std::string Show(const Exception& e) {
    ::testing::internal::CaptureStderr();
    e.Show();
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(ExceptionShow, TheTargetTakesTheReportAndStandardErrorGetsWhatItRefuses) {
  Exception::SetReportTarget(&kRecording);
  EXPECT_EQ(Show(Error("x")), "");
  EXPECT_EQ(g_target.reports, std::vector<std::string>{"Error: x"});

  g_target.accepts = false;
  EXPECT_EQ(Show(Error("<b>y</b>")), "\n*** Error: y\n");

  Exception::SetReportTarget(nullptr);
  g_target.accepts = true;
  EXPECT_EQ(Show(Error("z")), "\n*** Error: z\n");
  EXPECT_EQ(g_target.reports.size(), 1u);
}

// GUI output on and console output off leaves the main thread's report to a
// message box, which the module never shows; other threads still report.
TEST_F(ExceptionShow, OnlyAMessageBoxReportOnTheMainThreadIsLeftOut) {
  Exception::SetReportTarget(&kRecording);
  Exception::EnableGUIOutput(true);
  Exception::EnableConsoleOutput(false);
  EXPECT_EQ(Show(Error("main")), "");
  g_target.mainThread = false;
  Show(Error("worker"));
  Exception::EnableConsoleOutput(true);
  g_target.mainThread = true;
  Show(Error("console on"));
  EXPECT_EQ(g_target.reports, (std::vector<std::string>{"Error: worker", "Error: console on"}));

  Exception::SetReportTarget(nullptr);  // no host: every caller is the main thread
  Exception::EnableConsoleOutput(false);
  EXPECT_EQ(Show(Error("none")), "");
}

}  // namespace
}  // namespace px
