/*
 * Tests the section bar over the fake widget host. The bar is four host objects: the bar itself, a
 * title label, a toggle button, and a sizer laying the two out. Clicking the toggle hides or shows
 * an attached section and refits the window around it. The Toggles receiver records visibility and
 * window height at each handler call, showing the handler runs both before and after the change.
 * With no section attached, toggling makes no host call.
 */
#include "gui/SectionBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/FakeWidgetHost.h"

namespace px {
namespace {

using trvx::test::FakeObject;
using trvx::test::FakeWidgetHost;

class SectionBars : public ::testing::Test {
 protected:
  void SetUp() override { host.Bind(); }
  FakeWidgetHost host;
};

TEST_F(SectionBars, AreFourHostObjectsTheFirstBeingTheBar) {
  SectionBar bar;
  // The tests rely on creation order: the bar first, then the title, the toggle and the sizer
  // last.
  ASSERT_EQ(host.created.size(), 4u);
  std::vector<std::string> kinds;
  for (FakeObject* o : host.created) kinds.push_back(o->kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Control", "Label", "ToolButton", "Sizer"}));
  EXPECT_EQ(host.created[0], FakeWidgetHost::Of(bar.Handle()));
  EXPECT_EQ(host.created[1]->parent, host.created[0]);
  EXPECT_EQ(host.created[2]->parent, host.created[0]);
  EXPECT_EQ(host.created[0]->sizer, host.created[3]);
  ASSERT_EQ(host.created[3]->items.size(), 2u);
  EXPECT_EQ(host.created[3]->items[0].object, host.created[1]);
  // The title takes the stretch of 100; the toggle item after it gets none checked here.
  EXPECT_EQ(host.created[3]->items[0].stretch, 100);
  EXPECT_EQ(host.created[3]->items[1].object, host.created[2]);

  bar.SetTitle("Output Files");
  EXPECT_EQ(host.created[1]->text, u"Output Files");
}

struct Toggles {
  std::vector<std::string> seen;
  FakeObject* section = nullptr;
  FakeObject* window = nullptr;
  // start is true before the change and false after it, and each entry records the window's height
  // at that moment.
  void Toggled(SectionBar&, Control& s, bool start) {
    seen.push_back(std::string(start ? "start" : "end") + (s.IsVisible() ? " shown" : " hidden") +
                   " h=" + std::to_string(window->height));
    (void)section;
  }
};

TEST_F(SectionBars, ATogglePutsTheHandlerAroundHidingAndRefitting) {
  FakeObject* w = host.CreateWindow();
  Control window(Control::Borrowed{w});
  SectionBar bar;
  Control section;
  VerticalSizer sizer;
  sizer.Add(bar);
  sizer.Add(section);
  window.SetSizer(sizer);
  // The window is fitted to the bar plus the shown section, which is 40 high in the fake host,
  // then fixed at that size.
  window.AdjustToContents();
  const int width = window.Width();
  window.SetFixedSize(width, window.Height());
  bar.SetSection(section);
  Toggles r;
  r.window = w;
  bar.OnToggleSection(&Toggles::Toggled, r);
  const auto barAt =
      std::find(host.created.begin(), host.created.end(), FakeWidgetHost::Of(bar.Handle()));
  // The toggle is found by position: the second object created after the bar.
  FakeObject* toggle = *(barAt + 2);  // title, then toggle
  ASSERT_EQ(toggle->kind, "ToolButton");
  EXPECT_EQ(toggle->text, u"\u25BE");

  host.Click(toggle);
  // The handler runs before hiding, with the section shown at height 40, and again after the
  // window refits, hidden at height 20.
  EXPECT_EQ(r.seen, (std::vector<std::string>{"start shown h=40", "end hidden h=20"}));
  EXPECT_EQ(toggle->text, u"\u25B8");
  // After refitting, the height is free again (minimum 0, no maximum), while the width stays fixed
  // at its measured value.
  EXPECT_EQ(w->minHeight, 0) << "the window's height stayed fixed while re-fitting";
  EXPECT_EQ(w->maxHeight, trvx::test::kFakeNoMaximum);
  EXPECT_EQ(w->minWidth, width) << "the width constraints changed";
  EXPECT_EQ(w->maxWidth, width);

  host.Click(toggle);
  // A second click shows the section again, and the window returns to 40.
  EXPECT_EQ(r.seen.back(), "end shown h=40");
  EXPECT_EQ(toggle->text, u"\u25BE");
}

TEST_F(SectionBars, WithoutASectionAToggleDoesNothing) {
  SectionBar bar;
  Toggles r;
  bar.OnToggleSection(&Toggles::Toggled, r);
  // The call count is captured so the check below can show that Toggle made no host call at all.
  const size_t calls = host.calls.size();
  bar.Toggle();
  EXPECT_TRUE(r.seen.empty());
  EXPECT_EQ(host.calls.size(), calls);
}

}  // namespace
}  // namespace px
