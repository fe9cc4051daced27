// Where the panel's windows open, at pixel ratios 1 and 2 on the tests' two
// screens (tests/support/panel/Screens.h): a restored position is brought
// onto the available screen area, one off every screen is replaced by the
// primary screen's centre, the Process Console opens fully visible beside
// the panel, and a window of fixed size is never maximised.
#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>

#include "hostapp/panel/platform/HostSettings.h"
#include "hostapp/panel/widgets/ConsoleWindow.h"
#include "tests/support/panel/PanelHostFixture.h"
#include "tests/support/panel/Screens.h"

namespace hostapp::panel::testing {
namespace {

struct SavedCase {
  const char* name;
  int left, top;
  // Where the window's frame must be: centred on the primary screen, on
  // the screen touching the edges it crossed, or where it was.
  enum class Expect { Centred, InsidePrimaryAtItsEdge, Kept } expect;
};

class Placement : public PanelHostFixture,
                  public ::testing::WithParamInterface<std::tuple<double, SavedCase>> {
 protected:
  void SetUp() override { StartPanel(std::get<0>(GetParam())); }

  // Restarts the host with this saved position (and the current size).
  void RestartAt(int left, int top) {
    const QSize size = host_->Window().Client().size();
    host_->Unload();
    HostSettings settings(dir_ + "/settings.ini");
    const QString key = "Interfaces/TRVXnml/Geometry/";
    settings.WriteInteger("TRVXnml", key + "Left", left);
    settings.WriteInteger("TRVXnml", key + "Top", top);
    settings.WriteInteger("TRVXnml", key + "Width", size.width());
    settings.WriteInteger("TRVXnml", key + "Height", size.height());
    host_->Load();
    host_->Launch();
  }
};

TEST_P(Placement, ARestoredWindowIsBroughtOntoTheScreen) {
  const SavedCase& c = std::get<1>(GetParam());
  RestartAt(c.left, c.top);
  ToolWindow& w = host_->Window();
  const QRect frame = w.frameGeometry();
  ASSERT_LE(frame.width(), kPrimaryScreen.width()) << "the panel fits the test screen";
  switch (c.expect) {
    case SavedCase::Expect::Centred:
      EXPECT_TRUE(kPrimaryScreen.contains(frame)) << c.name;
      EXPECT_LE((frame.center() - kPrimaryScreen.center()).manhattanLength(), 2) << c.name;
      break;
    case SavedCase::Expect::InsidePrimaryAtItsEdge:
      EXPECT_TRUE(kPrimaryScreen.contains(frame)) << c.name;
      EXPECT_TRUE(frame.right() == kPrimaryScreen.right() ||
                  frame.bottom() == kPrimaryScreen.bottom() || frame.left() == 0 || frame.top() == 0)
          << c.name;
      break;
    case SavedCase::Expect::Kept:
      EXPECT_EQ(w.ClientPosition(), QPoint(c.left, c.top)) << c.name;
      break;
  }
  // What is saved at the next exit is where the window is now: a later start
  // opens it there.
  const QPoint now = w.ClientPosition();
  host_->Unload();
  HostSettings saved(dir_ + "/settings.ini");
  EXPECT_EQ(saved.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), now.x());
  EXPECT_EQ(saved.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Top"), now.y());
}

TEST_P(Placement, TheConsoleOpensFullyVisibleBesideThePanel) {
  const SavedCase& c = std::get<1>(GetParam());
  RestartAt(c.left, c.top);
  host_->ShowConsoleBesideWindow();
  const QRect console = host_->Console().frameGeometry();
  const QRect panel = host_->Window().frameGeometry();
  EXPECT_TRUE(kPrimaryScreen.contains(console) || kSecondScreen.contains(console))
      << c.name << ": " << console.x() << "," << console.y();
  EXPECT_FALSE(console.intersects(panel)) << c.name;
}

const double kRatios[] = {1.0, 2.0};
const SavedCase kSaved[] = {
    {"FarRight", 2147483000, 100, SavedCase::Expect::Centred},
    {"FarBelow", -40, 3000, SavedCase::Expect::Centred},
    {"PartlyBelowTheBottom", 100, 2000, SavedCase::Expect::InsidePrimaryAtItsEdge},
    {"AboveTheTop", 100, -300, SavedCase::Expect::InsidePrimaryAtItsEdge},
    {"OnThePrimary", 30, 40, SavedCase::Expect::Kept},
};

INSTANTIATE_TEST_SUITE_P(All, Placement,
                         ::testing::Combine(::testing::ValuesIn(kRatios),
                                            ::testing::ValuesIn(kSaved)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) + "AtRatio" +
                                  std::to_string(int(std::get<0>(info.param)));
                         });

class WindowSize : public PanelHostFixture {};

TEST_F(WindowSize, AFixedWindowIsNeverMaximised) {
  ToolWindow& w = host_->Window();
  ASSERT_TRUE(w.SizeFixed());
  const QSize size = w.size();
  w.showMaximized();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(w.isMaximized());
  EXPECT_EQ(w.size(), size);
}

TEST_F(WindowSize, TheListTakesTheExtraHeightOnceTheHeightIsFree) {
  Toggle("TargetImages_SectionBar");
  Toggle("TargetImages_SectionBar");  // open again: the height is free
  ToolWindow& w = host_->Window();
  ASSERT_FALSE(w.SizeFixed());
  const int list = Widget("TargetImages_TreeBox").height();
  const int edit = Widget("OutputDirectory_Edit").y();
  const int label = Widget("Info_Label").height();
  w.ResizeClient(QSize(w.Client().width(), w.Client().height() + 200));
  EXPECT_EQ(Widget("TargetImages_TreeBox").height(), list + 200);
  EXPECT_EQ(Widget("Info_Label").height(), label) << "nothing else grows";
  EXPECT_EQ(Widget("OutputDirectory_Edit").y(), edit) << "same place in its own section";
}

}  // namespace
}  // namespace hostapp::panel::testing
