// The bottom bar's Export, Import and Documentation as a desktop user meets
// them, and the host's look at pixel ratio 2: what Qt draws in fixed pixels
// scales with the ratio as the text does.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/program/PanelApplication.h"
#include "hostapp/panel/program/TrvxnmlPanel.h"
#include "hostapp/panel/widgets/ConsolePane.h"
#include "hostapp/panel/widgets/ConsoleWindow.h"
#include "hostapp/panel/widgets/HelpWindow.h"
#include "tests/support/panel/PanelHostFixture.h"

namespace hostapp::panel::testing {
namespace {

// Press clicks the first bottom-bar button whose text matches exactly, through the input helper. A
// missing button records a failure without stopping the test.
class Bar : public PanelHostFixture {
 protected:
  void Press(const QString& text) {
    for (QPushButton* b : host_->Window().BarButtons())
      if (b->text() == text) return input::Click(*b);
    ADD_FAILURE() << "no bar button " << text.toStdString();
  }
};

// Beside the program first (the build tree), then where an installation
// puts it relative to bin/.
TEST(Documentation, ThePageIsBesideTheProgramOrInTheInstalledDataDirectory) {
  const QString dir = QCoreApplication::applicationDirPath();
  const QString parent = QFileInfo(dir).path();
  // For a program in /x/bin, the candidates are /x/bin/TRVXnml.html first and then
  // /x/share/trvxnml/TRVXnml.html.
  const std::vector<std::string> expected = {
      (dir + "/TRVXnml.html").toStdString(), (parent + "/share/trvxnml/TRVXnml.html").toStdString()};
  EXPECT_EQ(TrvxnmlDocumentationCandidates(), expected);
}

TEST(DefaultSuffix, AddedOnlyToANameWithoutADot) {
  const struct {
    const char* path;
    const char* written;
  } cases[] = {
      {"/d/run", "/d/run.json"},          {"/d/run.json", "/d/run.json"},
      {"/d/run.JSON", "/d/run.JSON"},     {"/d/run.v2", "/d/run.v2"},
      {"/d.d/run", "/d.d/run.json"},      {"/d/.hidden", "/d/.hidden"},
      {"/d/run.", "/d/run."},             {"run", "run.json"},
  };
  // Only a dot in the last path component counts. "/d.d/run" still gets the suffix, while a
  // leading dot (".hidden") or a trailing dot ("run.") counts as having one, and case is kept. An
  // empty suffix leaves the path as it is.
  for (const auto& c : cases)
    EXPECT_EQ(WithDefaultSuffix(c.path, "json").toStdString(), c.written) << c.path;
  EXPECT_EQ(WithDefaultSuffix("/d/run", "").toStdString(), "/d/run");
}

TEST_F(Bar, ExportAddsJsonAndImportOffersAllFiles) {
  AddFiles({"/d/xnml_a.xisf"});
  // The queued path has no suffix, so Export writes run.json and never a bare "run".
  host_->Dialogs().QueueFiles({dir_ + "/run"});
  Press("Export...");
  EXPECT_TRUE(QFile::exists(dir_ + "/run.json"));
  EXPECT_FALSE(QFile::exists(dir_ + "/run"));
  EXPECT_EQ(host_->Dialogs().LastFilters().toStdString(), "Instance Files (*.json)");

  host_->Dialogs().QueueFiles({dir_ + "/run.json"});
  // Importing the file just exported brings back the single target.
  Press("Import...");
  EXPECT_EQ(host_->Dialogs().LastFilters().toStdString(),
            "Instance Files (*.json);;All Files (*)")
      << "*.json first, then everything";
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/d/xnml_a.xisf"}));
}

TEST_F(Bar, DocumentationOpensTheProcessPageInTheHelpWindow) {
  Press("Documentation");
  HelpWindow* help = Context().help;
  ASSERT_NE(help, nullptr) << ConsoleText();
  EXPECT_TRUE(help->isVisible());
  // Here the page resolves to the source tree's docs directory.
  EXPECT_EQ(help->PagePath().toStdString(), TRVX_SOURCE_DIR "/docs/TRVXnml.html");
  EXPECT_EQ(help->windowTitle().toStdString(), "TRVXnml Documentation");
  const QString text = help->toPlainText();
  for (const char* part : {"The TRV workflow", "Target Images (xnml_*.xisf)", "Output Files",
                           "overwriteExistingFiles", "Cancel"})
    EXPECT_TRUE(text.contains(part)) << part;
  EXPECT_EQ(ConsoleText(), "") << "no red line";
  // The help window is placed so that it does not overlap the panel's frame.
  EXPECT_FALSE(help->geometry().intersects(host_->Window().frameGeometry()))
      << "beside the panel";

  Press("Documentation");
  EXPECT_EQ(Context().help, help) << "one help window";
}

TEST_F(Bar, AMissingPageIsOneRedLineNamingIt) {
  // Overriding the context's documentation entry points Press at a file that does not exist. The
  // result is one red console line with the path and the reason, and no help window.
  Context().documentation["TRVXnml"] = dir_ + "/nowhere/TRVXnml.html";
  Press("Documentation");
  EXPECT_EQ(ConsoleText(), "\x1b[31m" + (dir_ + "/nowhere/TRVXnml.html").toStdString() +
                               ": cannot show the documentation: No such file or directory"
                               "\x1b[39m\n");
  EXPECT_EQ(Context().help, nullptr);
}

// What Fusion draws in fixed pixels, at ratios 1 and 2.
struct Look {
  int indicator, scrollBar, row;
  int consoleFont;
};

// The QApplication is shared by every test of the process. TearDown therefore puts the look back
// at ratio 1 after the panel is gone, so later tests measure at ratio 1.
class HighDpi : public PanelHostFixture {
 protected:
  void TearDown() override {
    PanelHostFixture::TearDown();
    ApplyHostLook(*qApp, 1.0);
  }
  // Measure rebuilds the look and the panel at the given ratio and adds two files so that row 0
  // exists in the tree. It measures and then drops the host, leaving room for the next ratio.
  Look Measure(double ratio) {
    ApplyHostLook(*qApp, ratio);
    host_.reset();  // one panel host at a time
    StartPanel(ratio);
    AddFiles({"/d/xnml_a.xisf", "/d/xnml_b.xisf"});
    auto& box = As<QCheckBox>("FullPaths_CheckBox");
    auto& tree = Tree();
    Look look;
    look.indicator = box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box);
    look.scrollBar = tree.verticalScrollBar()->sizeHint().width();
    look.row = tree.sizeHintForRow(0);
    look.consoleFont = host_->Console().Text().font().pixelSize();
    host_.reset();
    return look;
  }
};

TEST_F(HighDpi, IndicatorsRowsScrollBarsAndTheConsoleScaleWithTheRatio) {
  const Look one = Measure(1.0);
  const Look two = Measure(2.0);
  EXPECT_EQ(two.indicator, 2 * one.indicator);
  EXPECT_EQ(two.scrollBar, 2 * one.scrollBar);
  // The console font is 12 pixels at ratio 1 and exactly twice that at ratio 2.
  EXPECT_EQ(one.consoleFont, 12);
  EXPECT_EQ(two.consoleFont, 24);
  // Row height may differ from an exact doubling by up to 2 pixels.
  EXPECT_NEAR(two.row, 2 * one.row, 2) << "rows " << one.row << " and " << two.row;
}

}  // namespace
}  // namespace hostapp::panel::testing
