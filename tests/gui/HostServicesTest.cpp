// Dialogs, keyboard, settings and image windows over the fake widget host.
#include <gtest/gtest.h>

#include "framework/View.h"
#include "gui/FileDialog.h"
#include "gui/Keyboard.h"
#include "host/APIError.h"
#include "host/APIInterface.h"
#include "host/Settings.h"
#include "tests/support/FakeWidgetHost.h"

namespace px {
namespace {

using trvx::test::FakeObject;
using trvx::test::FakeWidgetHost;

// The fixture points the module handle at a member so settings calls can be checked against it.
// TearDown clears it before the fixture, and that address, go away.
class HostServices : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Bind();
    SetModuleHandle(&module);
  }
  void TearDown() override { SetModuleHandle(nullptr); }
  FakeWidgetHost host;
  int module = 0;
};

TEST_F(HostServices, FileDialogsHandBackTheChoiceOrNothing) {
  // Queued answers are used one per Execute, in order; the second one is a cancel with no paths.
  host.answers.push_back({false, true, {u"/d/b.xisf", u"/d/a.xisf"}});
  host.answers.push_back({false, false, {}});
  OpenFileDialog open;
  open.SetCaption("Pick");
  open.LoadImageFilters();
  ASSERT_TRUE(open.Execute());
  // Paths come back in the host's order, unsorted.
  EXPECT_EQ(open.FileNames(), (std::vector<String>{"/d/b.xisf", "/d/a.xisf"}));
  EXPECT_FALSE(open.Execute());
  // A cancelled Execute clears the earlier choice.
  EXPECT_TRUE(open.FileNames().empty());
  ASSERT_EQ(host.dialogs.size(), 2u);
  EXPECT_EQ(host.dialogs[0].caption, u"Pick");
  EXPECT_EQ(host.dialogs[0].filters, u"XISF Files (*.xisf)");
  EXPECT_FALSE(host.dialogs[0].hasInitialDirectory);

  host.answers.push_back({true, true, {u"/out dir"}});
  GetDirectoryDialog dir;
  ASSERT_TRUE(dir.Execute());
  EXPECT_EQ(dir.Directory(), String("/out dir"));
  // With no answer queued, the fake host cancels and the earlier directory is cleared.
  EXPECT_FALSE(dir.Execute()) << "no answer left: cancelled";
  EXPECT_TRUE(dir.Directory().IsEmpty());
}

TEST_F(HostServices, ModuleSettingsAndTheirWriteError) {
  int value = 5;
  // A missing key returns false and leaves the output value untouched.
  EXPECT_FALSE(Settings::ReadInteger("Interfaces/X/Geometry/Left", value));
  EXPECT_EQ(value, 5);
  Settings::WriteInteger("Interfaces/X/Geometry/Left", -12);
  EXPECT_TRUE(Settings::ReadInteger("Interfaces/X/Geometry/Left", value));
  EXPECT_EQ(value, -12);
  // The two reads and the one write each passed the module handle, giving three entries.
  EXPECT_EQ(host.settingsModules, (std::vector<void*>(3, &module)));

  host.settingsWriteFails = true;
  try {
    Settings::WriteInteger("Interfaces/X/Geometry/Top", 1);
    ADD_FAILURE() << "no exception";
  } catch (const APIError& e) {
    // A failed write throws an APIError whose message names the key.
    EXPECT_EQ(e.Message(), String("Settings: Error writing local integer data: "
                                  "Interfaces/X/Geometry/Top"));
  }
  EXPECT_EQ(Settings::GlobalInteger("Workspace/PrimaryScreenCenterY"), 600);
  // An unknown global key throws rather than returning a default.
  EXPECT_THROW(Settings::GlobalInteger("No/Such"), APIFunctionError);
}

TEST_F(HostServices, KeyboardModifiers) {
  host.modifiers = KeyModifier::Meta | KeyModifier::Shift;
  // Meta | Shift comes back as the mask 0x28.
  EXPECT_EQ(KeyboardModifiers(), 0x28u);
}

TEST_F(HostServices, ImageWindowsOpenOnePerImageAndAreReleased) {
  host.imagesInFile[u"/d/two.xisf"] = 2;
  std::vector<FakeObject*> opened;
  {
    // Open returns one wrapper per image in the file, two here.
    std::vector<ImageWindow> windows = ImageWindow::Open("/d/two.xisf");
    ASSERT_EQ(windows.size(), 2u);
    for (ImageWindow& w : windows) {
      View main = w.MainView();
      w.SelectView(main);
      w.Show();
      w.ZoomToFit();
      opened.push_back(FakeWidgetHost::Of(w.Handle()));
    }
  }
  // After the vector was destroyed, each window and its selected main view were released, while
  // the shown and zoom state set earlier stays recorded on the fake objects.
  for (FakeObject* w : opened) {
    EXPECT_TRUE(w->shown);
    EXPECT_TRUE(w->zoomedToFit);
    ASSERT_NE(w->currentView, nullptr);
    EXPECT_EQ(w->currentView->window, w);
    EXPECT_TRUE(w->released) << "the handle was kept";
    EXPECT_TRUE(w->currentView->released);
  }
  try {
    // A file the host cannot load throws an error naming LoadImageWindows. The logged call shows
    // the path followed by two empty strings, 0 and 1.
    ImageWindow::Open("/d/missing.xisf");
    ADD_FAILURE() << "no exception";
  } catch (const APIFunctionError& e) {
    EXPECT_EQ(e.Message(), String("LoadImageWindows(): API function error"));
  }
  EXPECT_NE(host.CallsOf("ImageWindow/LoadImageWindows(\"/d/missing.xisf\", \"\", \"\", 0, 1")
                .size(),
            0u);
}

}  // namespace
}  // namespace px
