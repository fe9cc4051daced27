// Buttons, edits and file drops through real Qt events reach the routines the
// module registered, with the arguments their contracts give; changes the
// module makes call no routine.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include "hostapp/panel/objects/ControlObject.h"
#include "hostapp/panel/script/InputSimulator.h"
#include "tests/support/panel/HostCalls.h"

namespace hostapp::panel {
namespace {

// Records each click routine call with its sender and the checked state it reported.
struct Clicks {
  std::vector<std::pair<api_handle, api_bool>> calls;
  static void Routine(api_handle sender, void* context, api_bool checked) {
    static_cast<Clicks*>(context)->calls.emplace_back(sender, checked);
  }
};

QWidget& WidgetOf(api_handle h) { return *static_cast<ControlObject*>(h)->Widget(); }

TEST(InputServices, ClicksReportTheNewCheckedState) {
  Clicks clicks;
  api_handle box = HOST(Button, CreateCheckBox)(nullptr);
  api_handle push = HOST(Button, CreatePushButton)(nullptr);
  ASSERT_TRUE(HOST(Button, SetButtonText)(box, u"Full paths"));
  ASSERT_TRUE(HOST(Button, SetButtonClickEventRoutine)(box, &clicks, &Clicks::Routine));
  ASSERT_TRUE(HOST(Button, SetButtonClickEventRoutine)(push, &clicks, &Clicks::Routine));

  // The first click checks the box (1), the push button reports 0, and the second click on the box
  // unchecks it (0).
  input::Click(WidgetOf(box));
  input::Click(WidgetOf(push));
  input::Click(WidgetOf(box));
  ASSERT_EQ(clicks.calls.size(), 3u);
  EXPECT_EQ(clicks.calls[0], std::make_pair(box, api_bool(1)));
  EXPECT_EQ(clicks.calls[1], std::make_pair(push, api_bool(0)));
  EXPECT_EQ(clicks.calls[2], std::make_pair(box, api_bool(0)));

  ASSERT_TRUE(HOST(Button, SetButtonChecked)(box, 1));
  EXPECT_EQ(clicks.calls.size(), 3u) << "the module's own change calls no routine";
  api_bool checked = 0;
  ASSERT_TRUE(HOST(Button, GetButtonChecked)(box, &checked));
  EXPECT_EQ(checked, 1);
  EXPECT_FALSE(HOST(Button, SetButtonChecked)(push, 1)) << "a push button cannot be checked";

  // Passing a null context and a null routine removes the routine.
  ASSERT_TRUE(HOST(Button, SetButtonClickEventRoutine)(box, nullptr, nullptr));
  input::Click(WidgetOf(box));
  EXPECT_EQ(clicks.calls.size(), 3u) << "a removed routine is not called";
  HOST(Global, DestroyObject)(box);
  HOST(Global, DestroyObject)(push);
}

// Each path must load as a bitmap: a resource path, and resource paths inside scale folders.
TEST(InputServices, IconsComeFromResourcesAndScaleFolders) {
  api_handle button = HOST(Button, CreatePushButton)(nullptr);
  for (const char16_t* path :
       {u":/icons/add.png", u":/icons/2.0/add.png", u":/icons/4.0/delete.png"}) {
    api_handle bitmap = HOST(Bitmap, CreateBitmapFromFile)(path);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_TRUE(HOST(Button, SetButtonIcon)(button, bitmap));
    HOST(Global, DestroyObject)(bitmap);  // the button keeps its own copy
    auto* object = static_cast<ControlObject*>(button);
    EXPECT_EQ(object->IconPath().toStdU16String(), path);
    EXPECT_FALSE(object->As<QAbstractButton>()->icon().isNull())
        << QString::fromUtf16(path).toStdString();
  }
  // After the last load, from the 4.0 folder, the test expects an icon size of 64 by 64.
  EXPECT_EQ(static_cast<ControlObject*>(button)->As<QAbstractButton>()->iconSize(), QSize(64, 64));
  // The "@module_icons_dir" prefix must resolve to the module's icon folder, and the SVG found
  // there must be readable.
  api_handle svg = HOST(Bitmap, CreateBitmapFromFile)(u"@module_icons_dir/TRVXnml.svg");
  ASSERT_TRUE(HOST(Button, SetButtonIcon)(button, svg));
  EXPECT_FALSE(static_cast<ControlObject*>(button)->As<QAbstractButton>()->icon().isNull())
      << "the module icon resolves and its SVG is readable";
  HOST(Global, DestroyObject)(svg);
  HOST(Global, DestroyObject)(button);
}

struct Completions {
  int count = 0;
  static void Routine(api_handle, void* context) { ++static_cast<Completions*>(context)->count; }
};

TEST(InputServices, EditsCompleteOnEnterAndOnFocusLoss) {
  // The edit is placed in a shown, active window next to a second line edit so that focus can
  // really move between them.
  QWidget window;
  api_handle edit = HOST(Edit, CreateEdit)(nullptr);
  auto* line = static_cast<ControlObject*>(edit)->As<QLineEdit>();
  line->setParent(&window);
  QLineEdit other(&window);
  window.show();
  QApplication::setActiveWindow(&window);

  Completions completions;
  ASSERT_TRUE(HOST(Edit, SetEditCompletedEventRoutine)(edit, &completions, &Completions::Routine));
  // The leading and trailing spaces are kept, as the text read back later shows.
  ASSERT_TRUE(HOST(Edit, SetEditText)(edit, u"  /data  "));
  EXPECT_EQ(completions.count, 0) << "the module's own change calls no routine";

  input::PressKey(*line, Qt::Key_Return);
  EXPECT_EQ(completions.count, 1);

  line->setFocus();
  input::TypeText(*line, "/x");
  // Typing changed the text, so moving focus to the other edit gives the second completion.
  other.setFocus();
  EXPECT_EQ(completions.count, 2) << "losing the focus after a change completes the edit";

  trvx::test::TextResult text;
  ASSERT_TRUE(HOST(Edit, GetEditText)(edit, &trvx::test::TextResult::Sink, &text));
  EXPECT_EQ(text.Utf8(), "  /data  /x");
  // The whole text arrives through a single call of the sink.
  EXPECT_EQ(text.calls, 1);
  ASSERT_TRUE(HOST(Edit, SetEditSelected)(edit, 1));
  EXPECT_EQ(line->selectedText(), line->text());
  line->setParent(nullptr);
  HOST(Global, DestroyObject)(edit);
}

// The Drag routine records the paths and refuses more than one when refuseMany is set. The Drop
// routine records the paths and the modifier flags.
struct Drops {
  std::vector<std::u16string> dragged, dropped;
  uint32_t modifiers = 0;
  bool refuseMany = true;
  static void Drag(api_handle, void* c, int32_t, int32_t, const char16_t* const* paths,
                   uint32_t count, uint32_t, api_bool* accept) {
    auto* d = static_cast<Drops*>(c);
    d->dragged.assign(paths, paths + count);
    EXPECT_EQ(*accept, 1) << "a drag enters accepted";
    // Clearing *accept refuses the drag, so no drop follows it.
    if (d->refuseMany && count > 1) *accept = 0;
  }
  static void Drop(api_handle, void* c, int32_t, int32_t, const char16_t* const* paths,
                   uint32_t count, uint32_t modifiers) {
    auto* d = static_cast<Drops*>(c);
    d->dropped.assign(paths, paths + count);
    d->modifiers = modifiers;
    uint32_t now = 0;
    EXPECT_TRUE(HOST(Global, GetKeyboardModifiers)(&now));
    EXPECT_EQ(now, modifiers) << "inside the routine the event's keys are current";
  }
};

TEST(InputServices, FileDropsReachOnlyAcceptedDrags) {
  api_handle edit = HOST(Edit, CreateEdit)(nullptr);
  Drops drops;
  ASSERT_TRUE(HOST(Control, SetFileDragEventRoutine)(edit, &drops, &Drops::Drag));
  ASSERT_TRUE(HOST(Control, SetFileDropEventRoutine)(edit, &drops, &Drops::Drop));
  QWidget& w = WidgetOf(edit);

  // The drag routine sees both paths and refuses them, so DropFiles returns false and Drop is
  // never called.
  EXPECT_FALSE(input::DropFiles(w, {"/a", "/b"}));
  EXPECT_EQ(drops.dragged.size(), 2u);
  EXPECT_TRUE(drops.dropped.empty());
  EXPECT_TRUE(input::DropFiles(w, {"/data/é b"}, Qt::ControlModifier));
  EXPECT_EQ(drops.dropped, std::vector<std::u16string>{u"/data/é b"});
  // The test expects Qt's Control modifier to be reported as API_KEYMOD_CONTROL together with
  // API_KEYMOD_META.
  EXPECT_EQ(drops.modifiers, uint32_t(API_KEYMOD_CONTROL | API_KEYMOD_META));
  HOST(Global, DestroyObject)(edit);
}

}  // namespace
}  // namespace hostapp::panel
