// Apply Global from the panel as a user sees it: the Process Console shows
// the run's progress while the panel is busy and closed to input, Cancel
// stops it between targets, and one summary line ends it.
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include <filesystem>
#include <functional>

#include "hostapp/panel/program/TrvxnmlRun.h"
#include "hostapp/panel/widgets/ConsoleWindow.h"
#include "hostapp/trvxnml/SampleSet.h"
#include "tests/support/panel/PanelHostFixture.h"

namespace hostapp::panel::testing {
namespace {

namespace fs = std::filesystem;

// Each test starts with three sample targets and an empty output folder typed into the panel.
class ApplyGlobalRun : public PanelHostFixture {
 protected:
  void SetUp() override {
    PanelHostFixture::SetUp();
    const std::string demo = (dir_ + "/demo").toStdString();
    WriteSampleSet(demo);
    QDir().mkpath(dir_ + "/out");
    AddFiles({QString::fromStdString(demo) + "/xnml_frame02.xisf",
              QString::fromStdString(demo) + "/xnml_frame03_rgb.xisf",
              QString::fromStdString(demo) + "/xnml_ref_frame.xisf"});
    Type("OutputDirectory_Edit", dir_ + "/out");
  }

  // Finds a bottom-bar button by its text. With no match, it records a failure and returns the
  // first button so the test can go on.
  QPushButton& BarButton(const QString& text) {
    for (QPushButton* b : host_->Window().BarButtons())
      if (b->text() == text) return *b;
    ADD_FAILURE() << "no bar button " << text.toStdString();
    return *host_->Window().BarButtons().front();
  }

  // Presses Apply Global; `during` runs at each change of the progress.
  void ApplyGlobal(std::function<void(int done, int total)> during = {}) {
    // The handler is connected only around the click, and the progress reports arrive while the
    // click runs.
    const auto watch = QObject::connect(&host_->Console(), &ConsoleWindow::progressChanged,
                                        [&during](int done, int total) {
                                          if (during) during(done, total);
                                        });
    input::Click(BarButton("Apply Global"));
    // The handler captures `during` by reference, so it must be disconnected before this function
    // returns and `during` goes away.
    QObject::disconnect(watch);
  }

  std::vector<std::string> Outputs() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator((dir_ + "/out").toStdString()))
      names.push_back(e.path().filename().string() + (e.file_size() == 0 ? " (empty)" : ""));
    std::sort(names.begin(), names.end());
    return names;
  }

  QString LastConsoleLine() {
    // Empty lines are skipped, so the last line is the last one with text.
    QStringList lines = host_->Console().PlainText().split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.back();
  }
};

TEST_F(ApplyGlobalRun, TheConsoleShowsTheRunAndItsSummaryWhileThePanelIsBusy) {
  std::vector<std::pair<int, int>> seen;
  // barEnabled stays true only if the bar was enabled at every report. The other flags keep what
  // the last report saw.
  bool barEnabled = true, busy = false, consoleShown = false, progressShown = false;
  ApplyGlobal([&](int done, int total) {
    seen.emplace_back(done, total);
    barEnabled = barEnabled && host_->Window().Bar().isEnabled();
    busy = QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::BusyCursor;
    consoleShown = host_->Console().isVisible();
    progressShown = host_->Console().ProgressShown();
  });
  // Three targets give four reports: 0 before the first target, then one after each.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  EXPECT_FALSE(barEnabled) << "the bottom bar is disabled during the run";
  EXPECT_TRUE(busy);
  EXPECT_TRUE(consoleShown);
  EXPECT_TRUE(progressShown);

  // The summary gives the seconds with one decimal.
  EXPECT_TRUE(QRegularExpression("^3 of 3 targets converted in \\d+\\.\\d s$")
                  .match(LastConsoleLine())
                  .hasMatch())
      << LastConsoleLine().toStdString();
  EXPECT_EQ(host_->Console().Done(), 3);
  EXPECT_EQ(host_->Console().Total(), 3);
  EXPECT_FALSE(host_->Console().ProgressShown()) << "the row goes with the run";
  EXPECT_TRUE(host_->Window().Bar().isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Outputs().size(), 3u);
  EXPECT_EQ(ConsoleText().find("targets converted"), std::string::npos)
      << "the summary is the host's, not part of the module's console text";
}

TEST_F(ApplyGlobalRun, CancelStopsBetweenTargetsAndInputToThePanelWaits) {
  ApplyGlobal([&](int done, int) {
    if (done != 1) return;
    // While the second target is converted: a click on the panel is dropped,
    // Cancel is taken.
    input::Click(Widget("Clear_PushButton"));
    input::Click(host_->Console().CancelButton());
  });
  // The second target still completes, so two files exist.
  EXPECT_EQ(Outputs(), (std::vector<std::string>{"frame02_n_w.xnml", "frame03_rgb_n_w.xnml"}))
      << "the target in hand completes, the third is not started";
  EXPECT_TRUE(QRegularExpression("^2 of 3 targets converted in \\d+\\.\\d s; cancelled$")
                  .match(LastConsoleLine())
                  .hasMatch())
      << LastConsoleLine().toStdString();
  EXPECT_EQ(host_->Console().Done(), 2);
  EXPECT_EQ(Targets().size(), 3u) << "the click on Clear never reached the module";
  const QString text = host_->Console().PlainText();
  EXPECT_FALSE(text.contains("Error")) << "the abort reports nothing: " << text.toStdString();
  EXPECT_FALSE(text.contains("xnml_ref_frame")) << "the third target never began";

  // A new run starts from the cancelled state. Its three files join the earlier two, giving 5, so
  // none of them replaced another.
  ApplyGlobal();
  EXPECT_TRUE(LastConsoleLine().startsWith("3 of 3 targets converted in "))
      << LastConsoleLine().toStdString();
  EXPECT_EQ(Outputs().size(), 5u);
}

TEST_F(ApplyGlobalRun, CancelBeforeTheFirstTargetConvertsNothing) {
  ApplyGlobal([&](int done, int) {
    // Cancelling at the first report stops the run before any target starts.
    if (done == 0) input::Click(host_->Console().CancelButton());
  });
  EXPECT_TRUE(Outputs().empty());
  EXPECT_TRUE(LastConsoleLine().startsWith("0 of 3 targets converted in "));
  EXPECT_TRUE(LastConsoleLine().endsWith("; cancelled"));
}

TEST_F(ApplyGlobalRun, ClosingThePanelDuringTheRunCancelsItAndClosesAfterwards) {
  ApplyGlobal([&](int done, int) {
    // Closing at done == 1 cancels the run after the second target.
    if (done == 1) host_->Window().close();
  });
  EXPECT_EQ(Outputs().size(), 2u);
  EXPECT_TRUE(host_->Window().isVisible()) << "not inside the module's routine";
  // The window goes only once events are processed after the run.
  QApplication::processEvents();
  EXPECT_FALSE(host_->Window().isVisible());
}

TEST(SummaryLine, CountsSecondsAndACancel) {
  struct Case {
    size_t converted, targets;
    bool cancelled;
    double seconds;
    const char* line;
  } cases[] = {
      {3, 3, false, 1.24, "3 of 3 targets converted in 1.2 s"},
      {0, 1, false, 0.0, "0 of 1 targets converted in 0.0 s"},
      {2, 50, true, 61.96, "2 of 50 targets converted in 62.0 s; cancelled"},
  };
  for (const Case& c : cases) {
    GlobalRunResult r;
    r.outcome = c.cancelled ? GlobalRunResult::Outcome::Failed : GlobalRunResult::Outcome::Succeeded;
    r.converted = c.converted;
    r.targets = c.targets;
    r.cancelled = c.cancelled;
    EXPECT_EQ(SummaryLine(r, c.seconds), c.line);
  }
}

}  // namespace
}  // namespace hostapp::panel::testing
