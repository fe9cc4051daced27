// The control classes over a fake widget host: what each call asks of the
// host, who releases which handle, and how host events reach handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Exception.h"
#include "gui/Bitmap.h"
#include "gui/Button.h"
#include "gui/Control.h"
#include "gui/Edit.h"
#include "gui/Font.h"
#include "gui/Label.h"
#include "gui/Sizer.h"
#include "host/APIError.h"
#include "tests/support/FakeWidgetHost.h"

namespace px {
namespace {

using trvx::test::FakeObject;
using trvx::test::FakeWidgetHost;

// The fixture binds the fake host before each test. Of maps a control's handle back to the fake
// object the host made for it, so tests can inspect host-side state directly.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override { host.Bind(); }
  static FakeObject* Of(const Control& c) { return FakeWidgetHost::Of(c.Handle()); }
  FakeWidgetHost host;
};

TEST_F(Controls, OwnHandlesAreReleasedBorrowedOnesNever) {
  FakeObject* window = host.CreateWindow();
  FakeObject* made = nullptr;
  {
    // Wraps an existing host window without taking ownership of it.
    Control borrowed(Control::Borrowed{window});
    // A child built with a parent pointer is created by the host under that parent's object.
    Control child(&borrowed);
    made = Of(child);
    EXPECT_EQ(made->parent, window);
    EXPECT_FALSE(made->released);
  }
  // Leaving scope releases the child's own object but leaves the borrowed window alone.
  EXPECT_TRUE(made->released);
  EXPECT_FALSE(window->released);
}

TEST_F(Controls, ARefusedCallThrowsNamingTheHostFunction) {
  Control c;
  Of(c)->released = true;  // gone with a parent: the host refuses every call but release
  // Clearing lastError means a nonzero ErrorCode below can only come from the refused call.
  host.lastError = 0;
  try {
    c.Hide();
    ADD_FAILURE() << "no exception";
  } catch (const APIFunctionError& e) {
    EXPECT_EQ(e.Message(), String("SetControlVisible(): API function error"));
    EXPECT_NE(e.ErrorCode(), 0u) << "the host's code of the failure was not kept";
  }
}

TEST_F(Controls, SizeConstraintsLeaveMinusOneDimensionsAlone) {
  Control c;
  FakeObject* o = Of(c);
  // SetMinSize sets both minima, and SetMaxWidth touches only the maximum width. SetFixedHeight
  // then sets both height bounds to 50, replacing the minimum of 20, which gives 10, 50, 300, 50.
  c.SetMinSize(10, 20);
  c.SetMaxWidth(300);
  c.SetFixedHeight(50);
  EXPECT_EQ((std::vector<int>{o->minWidth, o->minHeight, o->maxWidth, o->maxHeight}),
            (std::vector<int>{10, 50, 300, 50}));
  EXPECT_EQ(c.MinSize(), (Size{10, 50}));
  EXPECT_EQ(c.MaxSize(), (Size{300, 50}));
  // kNoMaximumSize clears only the maximum height; the maximum width of 300 stays.
  c.SetMaxHeight(kNoMaximumSize);
  EXPECT_EQ(c.MaxSize(), (Size{300, kNoMaximumSize}));
}

TEST_F(Controls, ScaledSizesUseTheDisplayPixelRatio) {
  host.displayPixelRatio = 1.5;
  Control c;
  // At ratio 1.5, a fixed width of 600 becomes 900 for both minimum and maximum. The scaled
  // minimum of 550x300 then becomes 825x450, lowering only the minimum width.
  c.SetScaledFixedWidth(600);
  c.SetScaledMinSize(550, 300);
  EXPECT_EQ(c.MinSize(), (Size{825, 450}));
  EXPECT_EQ(c.MaxSize().width, 900) << "the later minimum changed the maximum";
  // With a resource ratio of 2, a "2.0/" directory is inserted before the file name.
  host.resourcePixelRatio = 2;
  EXPECT_EQ(c.ScaledResource(":/icons/clear.png"), String(":/icons/2.0/clear.png"));
}

// Records each handler call as a string. The refuse flag makes Drag refuse the drag, and
// throwError makes Drop throw.
struct Receiver {
  std::vector<std::string> seen;
  bool refuse = false;
  bool throwError = false;
  void Drag(Control&, const Point&, const Control::StringList& files, unsigned modifiers,
            bool& accept) {
    seen.push_back("drag " + std::to_string(files.size()) + " " + std::to_string(modifiers));
    // Clearing accept is how a drag handler refuses, and the host then skips the drop.
    if (refuse) accept = false;
  }
  void Drop(Control& sender, const Point&, const Control::StringList& files, unsigned) {
    for (const String& f : files) seen.push_back("drop " + f.ToStdUTF8());
    if (throwError) throw Error("handler failed");
    (void)sender;
  }
  void Click(Button& sender, bool checked) {
    seen.push_back(std::string("click ") + (checked ? "1" : "0"));
    (void)sender;
  }
  void Completed(Edit& sender) { seen.push_back("completed " + sender.Text().ToStdUTF8()); }
};

TEST_F(Controls, FileEventsReachTheReceiverWithTheirPaths) {
  Control c;
  Receiver r;
  c.OnFileDrag(&Receiver::Drag, r);
  c.OnFileDrop(&Receiver::Drop, r);
  // One host drop first calls the drag handler with the file count and modifiers (0x20 prints as
  // 32). It then calls the drop handler once with the whole list, which records each path in
  // order.
  EXPECT_TRUE(host.Drop(c.Handle(), {u"/a/x.xisf", u"/b"}, 0x20));
  EXPECT_EQ(r.seen, (std::vector<std::string>{"drag 2 32", "drop /a/x.xisf", "drop /b"}));

  r.seen.clear();
  r.refuse = true;
  // A refused drag still reaches the drag handler, but no drop follows and Drop returns false.
  EXPECT_FALSE(host.Drop(c.Handle(), {u"/a"}));
  EXPECT_EQ(r.seen, (std::vector<std::string>{"drag 1 0"})) << "a refused drag was dropped";
}

TEST_F(Controls, AnErrorInAHandlerIsReportedAndStopsThere) {
  Control c;
  Receiver r;
  r.throwError = true;
  c.OnFileDrop(&Receiver::Drop, r);
  // The handler's exception does not escape to the host; its message goes to the console after an
  // "*** Error:" prefix.
  EXPECT_NO_THROW(host.Drop(c.Handle(), {u"/a"}));
  EXPECT_NE(host.console.find("*** Error: handler failed"), std::string::npos) << host.console;
}

TEST_F(Controls, ButtonsReportTheirCheckedStateAfterTheClick) {
  Receiver r;
  PushButton push;
  CheckBox box;
  push.OnClick(&Receiver::Click, r);
  box.OnClick(&Receiver::Click, r);
  // The push button reports 0. Each click toggles the check box, and the handler sees the state
  // after the toggle: 1, then 0.
  host.Click(push.Handle());
  host.Click(box.Handle());
  host.Click(box.Handle());
  EXPECT_EQ(r.seen, (std::vector<std::string>{"click 0", "click 1", "click 0"}));
  // Setting the state directly changes it without calling the click handler.
  box.SetChecked(true);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(r.seen.size(), 3u) << "SetChecked called the handler";
}

TEST_F(Controls, EditsHandTheirTextBackAndReportCompletion) {
  Receiver r;
  Edit e;
  e.OnEditCompleted(&Receiver::Completed, r);
  // Non-ASCII text round-trips through the host unchanged.
  e.SetText(u"/data/\u00e9t\u00e9");
  EXPECT_EQ(e.Text(), String(u"/data/\u00e9t\u00e9"));
  // The completed text reaches the handler with its spaces kept, untrimmed.
  host.CompleteEdit(e.Handle(), u"  typed ");
  EXPECT_EQ(r.seen, (std::vector<std::string>{"completed   typed "}));
  e.SelectAll();
  EXPECT_TRUE(Of(e)->editSelected);
}

TEST_F(Controls, FontsAndBitmapsAreReleasedWithTheirWrappers) {
  host.fontHeight = 13;
  FakeObject* font = nullptr;
  FakeObject* bitmap = nullptr;
  PushButton b;
  {
    // The font comes with its own host object. Moving the wrapper hands that object over, so it is
    // released once, when moved leaves scope.
    Font f = b.Font();
    EXPECT_EQ(f.PixelHeight(), 13);
    Font moved = std::move(f);
    font = FakeWidgetHost::Of(moved.Handle());
    Bitmap icon(":/icons/add.png");
    bitmap = FakeWidgetHost::Of(icon.Handle());
    // The host keeps the icon's path, so the button still has it after the bitmap wrapper releases
    // its object.
    b.SetIcon(icon);
    EXPECT_FALSE(font->released);
  }
  EXPECT_TRUE(font->released);
  EXPECT_TRUE(bitmap->released);
  EXPECT_EQ(Of(b)->icon, u":/icons/add.png") << "the host keeps its own copy";
}

TEST_F(Controls, SizersLayOutInInsertionOrderWithScaledSpacing) {
  // A ratio of 2 doubles each scaled value: margin 6 becomes 12, spacing 4 becomes 8, and added
  // spacing 3 becomes 6.
  host.displayPixelRatio = 2;
  Control window(Control::Borrowed{host.CreateWindow()});
  VerticalSizer outer;
  HorizontalSizer row;
  Label a, b;
  outer.SetScaledMargin(6);
  outer.SetScaledSpacing(4);
  row.Add(a);
  row.AddStretch(100);
  row.Add(b);
  outer.Add(row);
  outer.AddScaledSpacing(3);
  // Setting the sizer on the window reparents the labels held in the nested row sizer to the
  // window's object.
  window.SetSizer(outer);
  FakeObject* o = FakeWidgetHost::Of(outer.Handle());
  EXPECT_EQ(o->margin, 12);
  EXPECT_EQ(o->spacing, 8);
  // The outer sizer holds the row, then the spacing item; the row holds a, the stretch of 100,
  // then b.
  ASSERT_EQ(o->items.size(), 2u);
  EXPECT_EQ(o->items[1].spacing, 6);
  FakeObject* r = FakeWidgetHost::Of(row.Handle());
  ASSERT_EQ(r->items.size(), 3u);
  EXPECT_EQ(r->items[0].object, Of(a));
  EXPECT_EQ(r->items[1].stretch, 100);
  EXPECT_EQ(r->items[2].object, Of(b));
  EXPECT_EQ(Of(b)->parent, FakeWidgetHost::Of(window.Handle())) << "not adopted by the window";
}

}  // namespace
}  // namespace px
