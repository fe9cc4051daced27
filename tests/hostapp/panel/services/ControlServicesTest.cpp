// The Control, Sizer, Label, Frame and Font services as a module uses them:
// real Qt widgets laid out by Qt's box layouts, sizes in device pixels, and
// the constraints reported as the module set them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "hostapp/panel/objects/ControlObject.h"
#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "tests/support/panel/HostCalls.h"

namespace hostapp::panel {
namespace {

using trvx::test::LastHostErrorText;

// A tool window registered as the host's, like the panel host makes one.
class ControlServices : public ::testing::Test {
 protected:
  // The tool window's ControlObject is registered as a host control so its handle can be passed to
  // the services. Clearing the creation log afterwards leaves only the test's own objects for
  // TearDown to release.
  void SetUp() override {
    windowObject_ = new ControlObject(&window_);
    window = RegisterHostControl(windowObject_);
    ClearCreationLog();
  }
  void TearDown() override {
    // The module releases what it created, last first.
    const std::vector<CreatedObject> created = CreationLog();
    for (auto it = created.rbegin(); it != created.rend(); ++it) HOST(Global, DestroyObject)(it->handle);
    ClearCreationLog();
    // The window's handle is unregistered before its ControlObject is deleted, the reverse of
    // SetUp.
    Unregister(window);
    delete windowObject_;
  }

  // The corners start at -1, so a call that fails without writing the rect also shows up as wrong
  // values.
  static api_rect ClientRect(api_handle control) {
    api_rect r{-1, -1, -1, -1};
    EXPECT_TRUE(HOST(Control, GetClientRect)(control, &r)) << LastHostErrorText();
    return r;
  }

  ToolWindow window_;
  ControlObject* windowObject_ = nullptr;
  api_handle window = nullptr;
};

// Builds an outer sizer holding a 300-pixel label and a nested row of two buttons with a stretch
// between them, then sizes the window to its contents.
TEST_F(ControlServices, BoxLayoutsPlaceFixedAndStretchedItems) {
  api_handle sizer = HOST(Sizer, CreateSizer)(1);
  api_handle label = HOST(Label, CreateLabel)(nullptr);
  api_handle row = HOST(Sizer, CreateSizer)(0);
  api_handle left = HOST(Button, CreatePushButton)(nullptr);
  api_handle right = HOST(Button, CreatePushButton)(nullptr);
  ASSERT_TRUE(sizer && label && row && left && right) << LastHostErrorText();

  ASSERT_TRUE(HOST(Control, SetControlFixedSize)(label, 300, -1));
  ASSERT_TRUE(HOST(Sizer, SetSizerMargin)(sizer, 6));
  ASSERT_TRUE(HOST(Sizer, SetSizerSpacing)(sizer, 4));
  ASSERT_TRUE(HOST(Sizer, InsertSizerControl)(sizer, -1, label, 0));
  ASSERT_TRUE(HOST(Sizer, InsertSizerControl)(row, -1, left, 0));
  ASSERT_TRUE(HOST(Sizer, InsertSizerStretch)(row, -1, 100));
  ASSERT_TRUE(HOST(Sizer, InsertSizerControl)(row, -1, right, 0));
  ASSERT_TRUE(HOST(Sizer, InsertSizer)(sizer, -1, row, 0));
  ASSERT_TRUE(HOST(Control, SetControlSizer)(window, sizer));
  ASSERT_TRUE(HOST(Control, EnsureControlLayoutUpdated)(window));
  ASSERT_TRUE(HOST(Control, AdjustControlToContents)(window));

  // The window's client width is the label's fixed 300 plus the outer margin of 6 on both sides:
  // 300 + 2 * 6 = 312.
  EXPECT_EQ(ClientRect(window).x1, 300 + 2 * 6);
  EXPECT_EQ(ClientRect(label).x1, 300);
  // The stretch pushes the second button to the right edge of the row.
  auto* l = static_cast<ControlObject*>(left)->Widget();
  auto* r = static_cast<ControlObject*>(right)->Widget();
  // The row starts inside the margin, so the left button is at x = 6 and the right button ends at
  // 300 + 6 = 306, level with the label's right edge.
  EXPECT_EQ(l->x(), 6);
  EXPECT_EQ(r->x() + r->width(), 300 + 6);
  EXPECT_EQ(l->parentWidget(), &window_.Client()) << "laid out controls become children";

  // A window keeps its first sizer. A second SetControlSizer fails and leaves a message in the
  // host's last error text.
  EXPECT_FALSE(HOST(Control, SetControlSizer)(window, HOST(Sizer, CreateSizer)(1)));
  EXPECT_NE(LastHostErrorText().find("has a sizer already"), std::string::npos);
}

TEST_F(ControlServices, ConstraintsAreReportedAsSet) {
  api_handle control = HOST(Control, CreateControl)(window);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(HOST(Control, GetControlMaxSize)(control, &w, &h));
  // A fresh control reports 2147483647, the largest int32_t, as its maximum width and height.
  EXPECT_EQ(w, 2147483647);
  EXPECT_EQ(h, 2147483647);

  ASSERT_TRUE(HOST(Control, SetControlMinSize)(control, 550, 300));
  ASSERT_TRUE(HOST(Control, SetControlMaxSize)(control, -1, 400));
  // A fixed size of 20 by -1 sets both the minimum and maximum width to 20 and leaves the heights
  // alone. The minimum then reads 20 by 300 and the maximum 20 by 400.
  ASSERT_TRUE(HOST(Control, SetControlFixedSize)(control, 20, -1));
  ASSERT_TRUE(HOST(Control, GetControlMinSize)(control, &w, &h));
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 300);
  ASSERT_TRUE(HOST(Control, GetControlMaxSize)(control, &w, &h));
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 400);
  QWidget* widget = static_cast<ControlObject*>(control)->Widget();
  // The Qt widget's own minimum size follows the same values.
  EXPECT_EQ(widget->minimumSize(), QSize(20, 300));

  // A window whose layout needs more than the module's minimum keeps
  // reporting the module's minimum.
  api_handle sizer = HOST(Sizer, CreateSizer)(1);
  api_handle big = HOST(Control, CreateControl)(nullptr);
  ASSERT_TRUE(HOST(Control, SetControlFixedSize)(big, 400, 250));
  ASSERT_TRUE(HOST(Sizer, InsertSizerControl)(sizer, -1, big, 0));
  ASSERT_TRUE(HOST(Control, SetControlSizer)(window, sizer));
  ASSERT_TRUE(HOST(Control, SetControlMinSize)(window, 10, 0));
  ASSERT_TRUE(HOST(Control, EnsureControlLayoutUpdated)(window));
  ASSERT_TRUE(HOST(Control, GetControlMinSize)(window, &w, &h));
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 0);
  // The client's Qt size hint still reflects the 400-pixel child, while GetControlMinSize returns
  // the 10 by 0 the module set.
  EXPECT_GE(window_.Client().minimumSizeHint().width(), 400);
}

TEST_F(ControlServices, VisibilityFlagIsTheControlsOwn) {
  api_handle control = HOST(Control, CreateControl)(window);
  api_bool visible = 0;
  ASSERT_TRUE(HOST(Control, GetControlVisible)(control, &visible));
  EXPECT_EQ(visible, 1) << "on from creation, though the window is not shown";
  ASSERT_TRUE(HOST(Control, SetControlVisible)(control, 0));
  ASSERT_TRUE(HOST(Control, GetControlVisible)(control, &visible));
  EXPECT_EQ(visible, 0);
  EXPECT_TRUE(static_cast<ControlObject*>(control)->Widget()->isHidden());

  // A control created with no parent has no window to appear in, and making it visible must not
  // open it as a top-level window.
  api_handle loose = HOST(Control, CreateControl)(nullptr);
  ASSERT_TRUE(HOST(Control, SetControlVisible)(loose, 1));
  EXPECT_FALSE(static_cast<ControlObject*>(loose)->Widget()->isWindow() &&
               static_cast<ControlObject*>(loose)->Widget()->isVisible())
      << "a control not yet placed must not open as a window";
}

TEST_F(ControlServices, WindowPositionAndCentreOfScreen) {
  window_.Client().setFixedSize(100, 50);
  window_.show();
  // Positions far outside the screen are stored and read back unchanged.
  ASSERT_TRUE(HOST(Control, SetControlPosition)(window, -30, 5000));
  int32_t x = 0, y = 0;
  ASSERT_TRUE(HOST(Control, GetControlPosition)(window, &x, &y));
  EXPECT_EQ(x, -30);
  EXPECT_EQ(y, 5000);
  int32_t cx = 0, cy = 0;
  ASSERT_TRUE(HOST(Global, GetGlobalInteger)("Workspace/PrimaryScreenCenterX", &cx));
  ASSERT_TRUE(HOST(Global, GetGlobalInteger)("Workspace/PrimaryScreenCenterY", &cy));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The centre keys give half the primary screen's size, e.g. 960 and 540 for a 1920 by 1080
  // screen.
  EXPECT_EQ(cx, screen.width() / 2);
  EXPECT_EQ(cy, screen.height() / 2);
  int32_t processors = 0;
  EXPECT_TRUE(HOST(Global, GetGlobalInteger)("System/NumberOfProcessors", &processors));
  EXPECT_GE(processors, 1) << "the host's other keys still answer";

  api_handle child = HOST(Control, CreateControl)(window);
  api_handle top = nullptr;
  // GetControlWindow goes from a child control to the window that holds it, here the fixture's
  // window.
  ASSERT_TRUE(HOST(Control, GetControlWindow)(child, &top));
  EXPECT_EQ(top, window);
}

TEST_F(ControlServices, ReleasedAndOrphanedHandlesFailCleanly) {
  api_handle parent = HOST(Control, CreateControl)(nullptr);
  api_handle child = HOST(Label, CreateLabel)(parent);
  // After the parent is destroyed, the child's handle still names an object. Calls on it fail with
  // a message that names the service and says the control no longer exists.
  HOST(Global, DestroyObject)(parent);
  EXPECT_FALSE(HOST(Label, SetLabelText)(child, u"x"));
  EXPECT_NE(LastHostErrorText().find("Label/SetLabelText: the control no longer exists"),
            std::string::npos)
      << LastHostErrorText();
  HOST(Global, DestroyObject)(child);  // still releasable
  // Once the child handle is released too, it is no longer known at all and the message changes to
  // "not a control handle".
  EXPECT_FALSE(HOST(Label, SetLabelText)(child, u"x"));
  EXPECT_NE(LastHostErrorText().find("not a control handle"), std::string::npos);

  api_handle sizer = HOST(Sizer, CreateSizer)(1);
  EXPECT_FALSE(HOST(Label, SetLabelText)(sizer, u"x")) << "a sizer is no label";
  HOST(Global, DestroyObject)(sizer);
}

TEST_F(ControlServices, LabelsShowRichTextWithFramesAndFontsMeasure) {
  api_handle label = HOST(Label, CreateLabel)(window);
  ASSERT_TRUE(HOST(Label, SetLabelRichTextEnabled)(label, 1));
  ASSERT_TRUE(HOST(Label, SetLabelText)(label, u"<b>Bold</b><br />next"));
  ASSERT_TRUE(HOST(Label, SetLabelAlignment)(label, 0x82));
  ASSERT_TRUE(HOST(Label, SetLabelMargin)(label, 4));
  ASSERT_TRUE(HOST(Frame, SetFrameStyle)(label, 3));
  // A style value outside the accepted set makes the call fail.
  EXPECT_FALSE(HOST(Frame, SetFrameStyle)(label, 99));
  auto* q = static_cast<ControlObject*>(label)->As<QLabel>();
  EXPECT_EQ(q->textFormat(), Qt::RichText);
  EXPECT_EQ(q->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(q->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(q->margin(), 4);

  // The font handle is a created object, and the test releases it at the end. Its height is
  // compared with the ascent plus descent of the label's Qt font.
  api_handle font = HOST(Control, GetControlFont)(label);
  int32_t height = 0;
  ASSERT_TRUE(HOST(Font, GetFontHeight)(font, &height));
  const QFontMetrics metrics(q->font());
  EXPECT_EQ(height, metrics.ascent() + metrics.descent());
  EXPECT_GT(height, 10);
  HOST(Global, DestroyObject)(font);
}

}  // namespace
}  // namespace hostapp::panel
