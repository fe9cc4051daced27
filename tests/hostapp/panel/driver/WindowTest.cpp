// The tool window: centred on first use, its position saved at unload and
// restored at the next launch; section toggling both ways; sizes and icons
// at the host's pixel ratios.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "hostapp/panel/platform/HostSettings.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "tests/support/panel/PanelHostFixture.h"

namespace hostapp::panel::testing {
namespace {

// The value read back as the unbounded limit; it is the largest 32-bit signed int.
constexpr int kNoLimit = 2147483647;

class Geometry : public PanelHostFixture {};

TEST_F(Geometry, CentredFirstThenSavedAtUnloadAndRestored) {
  ToolWindow& w = host_->Window();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QSize size = w.Client().size();
  // The first launch centres the client area, using integer halves: for example, a 1920-wide
  // screen and a 600-wide client give 960 - 300 = 660.
  EXPECT_EQ(w.ClientPosition(), QPoint(screen.width() / 2 - size.width() / 2,
                                       screen.height() / 2 - size.height() / 2));

  // Unload writes the four geometry keys under the module section "TRVXnml".
  w.MoveClientTo(QPoint(40, 300));
  host_->Unload();
  HostSettings saved(dir_ + "/settings.ini");
  EXPECT_EQ(saved.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"), 40);
  EXPECT_EQ(saved.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Top"), 300);
  EXPECT_EQ(saved.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Width"), size.width());
  EXPECT_EQ(saved.ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Height"), size.height());

  // Loading and launching again reads the saved keys back: the position is restored and the size
  // is unchanged.
  host_->Load();
  host_->Launch();
  EXPECT_EQ(host_->Window().ClientPosition(), QPoint(40, 300));
  EXPECT_EQ(host_->Window().Client().size(), size) << "a fixed window keeps its size";
}

TEST_F(Geometry, NotLaunchedSavesNothing) {
  // The fixture's host is dropped first, so only the fresh host touches fresh.ini.
  host_.reset();
  {
    PanelHost host(Options("fresh.ini"));
    host.Load();
  }  // unloaded without a launch
  // No Left key means nothing was saved, because the window was never launched.
  EXPECT_EQ(
      HostSettings(dir_ + "/fresh.ini").ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"),
      std::nullopt);
}

class Sections : public PanelHostFixture {
 protected:
  // Size limits of the tool window object held by the panel context.
  const SizeLimits& WindowLimits() { return Context().toolWindowObject->Limits(); }
};

TEST_F(Sections, ClosedTargetSectionFixesTheHeightAndOpenFreesIt) {
  const SizeLimits start = WindowLimits();
  EXPECT_EQ(start.minHeight, start.maxHeight) << "fixed until the first toggle";

  Toggle("TargetImages_SectionBar");
  EXPECT_FALSE(Object("TargetImages_Control").VisibleFlag());
  EXPECT_FALSE(Widget("TargetImages_Control").isVisible());
  const int closedHeight = host_->Window().Client().height();
  // Closing the target section shrinks the client below the start's minimum and pins both limits
  // to the new height.
  EXPECT_LT(closedHeight, start.minHeight);
  EXPECT_EQ(WindowLimits().minHeight, closedHeight);
  EXPECT_EQ(WindowLimits().maxHeight, closedHeight);
  // Toggling another section while the target list is closed does not free the height.
  Toggle("Info_SectionBar");
  EXPECT_EQ(WindowLimits().minHeight, WindowLimits().maxHeight) << "still closed: still fixed";
  Toggle("Info_SectionBar");

  Toggle("TargetImages_SectionBar");
  EXPECT_TRUE(Widget("TargetImages_Control").isVisible());
  // Reopening the target list frees the height: the minimum becomes 0 and the maximum kNoLimit.
  EXPECT_EQ(WindowLimits().minHeight, 0);
  EXPECT_EQ(WindowLimits().maxHeight, kNoLimit);
  EXPECT_EQ(WindowLimits().minWidth, start.minWidth) << "the width stays fixed";
  EXPECT_EQ(WindowLimits().maxWidth, start.maxWidth);

  // The list now takes 8.125 lines of the window's font at least, no maximum.
  const QFontMetrics metrics(host_->Window().Client().font());
  // For example, an ascent of 13 and a descent of 3 give 8.125 * 16 = 130. nearbyint rounds to the
  // nearest value under the default rounding mode.
  const int lines = int(std::nearbyint(8.125 * (metrics.ascent() + metrics.descent())));
  EXPECT_EQ(Object("TargetImages_TreeBox").Limits().minHeight, lines);
  EXPECT_EQ(Object("TargetImages_TreeBox").Limits().maxHeight, kNoLimit);
  // With the height free, a taller client is taken exactly as asked.
  host_->Window().ResizeClient(QSize(host_->Window().Client().width(), 900));
  EXPECT_EQ(host_->Window().Client().height(), 900) << "the user can make it taller";
}

// Expected pixel values at one pixel ratio: the label's width, the list's minimum size, the browse
// button's square side, and the add button's icon resource.
struct RatioCase {
  double ratio;
  int label, listWidth, listHeight, browse;
  const char* addIcon;
};

// Makes gtest name a failing case by its ratio alone.
void PrintTo(const RatioCase& c, std::ostream* os) { *os << "ratio " << c.ratio; }

class Ratios : public PanelHostFixture, public ::testing::WithParamInterface<RatioCase> {
 protected:
  // Starts the panel at the case's ratio.
  void SetUp() override { StartPanel(GetParam().ratio); }
};

TEST_P(Ratios, SizesScaleAndIconsComeFromTheScaleFolder) {
  const RatioCase& c = GetParam();
  EXPECT_EQ(Widget("Info_Label").width(), c.label);
  EXPECT_EQ(Object("Info_Label").Limits().minWidth, c.label);
  EXPECT_EQ(Object("TargetImages_TreeBox").Limits().minWidth, c.listWidth);
  EXPECT_EQ(Object("TargetImages_TreeBox").Limits().minHeight, c.listHeight);
  EXPECT_EQ(Widget("OutputDirectory_ToolButton").size(), QSize(c.browse, c.browse));
  EXPECT_EQ(Object("AddFiles_PushButton").IconPath().toStdString(), c.addIcon);
  EXPECT_FALSE(As<QAbstractButton>("AddFiles_PushButton").icon().isNull()) << "the resource exists";
}

// Each size is the ratio-1 value times the ratio; 550 * 1.25 = 687.5 shows as 688. Ratios 1 and
// 1.25 share the base icon, while 1.5 and above use a folder named after the ratio. Test names use
// int(ratio * 100), for example "Ratio125".
INSTANTIATE_TEST_SUITE_P(
    All, Ratios,
    ::testing::Values(RatioCase{1.0, 600, 550, 300, 20, ":/icons/add.png"},
                      RatioCase{1.25, 750, 688, 375, 25, ":/icons/add.png"},
                      RatioCase{1.5, 900, 825, 450, 30, ":/icons/1.5/add.png"},
                      RatioCase{2.0, 1200, 1100, 600, 40, ":/icons/2.0/add.png"},
                      RatioCase{4.0, 2400, 2200, 1200, 80, ":/icons/4.0/add.png"}),
    [](const auto& info) { return "Ratio" + std::to_string(int(info.param.ratio * 100)); });

}  // namespace
}  // namespace hostapp::panel::testing
