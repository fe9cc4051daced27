// Image windows from files read with the host's reader, and the module's
// integer settings in the INI file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>

#include <fstream>

#include "hostapp/panel/objects/HostObjects.h"
#include "hostapp/panel/platform/HostSettings.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "tests/support/hostapp/XisfMultiImageFixture.h"
#include "tests/support/panel/HostCalls.h"

namespace hostapp::panel {
namespace {

using trvx::test::LastHostErrorText;

// Collects the window handles that LoadImageWindows passes to its callback, in the order they
// arrive.
struct Windows {
  std::vector<api_handle> handles;
  static void Sink(void* c, api_handle w) { static_cast<Windows*>(c)->handles.push_back(w); }
};

class FileServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory named per process keeps concurrent runs apart. It is removed first in case an
    // earlier run left it behind.
    dir_ = QDir::tempPath() + "/trvxnml-panel-files-" + QString::number(::getpid());
    QDir(dir_).removeRecursively();
    QDir().mkpath(dir_);
  }
  void TearDown() override { QDir(dir_).removeRecursively(); }
  QString dir_;
};

TEST_F(FileServices, OneHiddenWindowPerImageZoomedToFit) {
  const std::string path = (dir_ + "/xnml_two.xisf").toStdString();
  // Writes the two-image fixture file, which must load as one window per image, the first gray and
  // the second RGB.
  std::ofstream(path, std::ios::binary) << hostapp::testing::TwoImageFile();
  Windows windows;
  ASSERT_TRUE(
      HOST(ImageWindow, LoadImageWindows)(QString::fromStdString(path).toStdU16String().c_str(), "",
                                          "", 0, 1, &Windows::Sink, &windows))
      << LastHostErrorText();
  ASSERT_EQ(windows.handles.size(), 2u);
  auto* gray = static_cast<ImageWindowObject*>(windows.handles[0])->window.data();
  auto* rgb = static_cast<ImageWindowObject*>(windows.handles[1])->window.data();
  EXPECT_FALSE(gray->isVisible());
  EXPECT_FALSE(gray->IsRGB());
  EXPECT_TRUE(rgb->IsRGB());
  EXPECT_EQ(rgb->ImageSize(), QSize(2, 1));
  // Identifiers come from the file's base name, with "_1" added for the second image.
  EXPECT_EQ(gray->Identifier(), "xnml_two");
  EXPECT_EQ(rgb->Identifier(), "xnml_two_1");
  // Red is (1, 0.5) across, green (0, 0.25), blue (0, 1): channels stay apart.
  EXPECT_GT(qRed(rgb->ScreenImage().pixel(0, 0)), qGreen(rgb->ScreenImage().pixel(0, 0)));

  for (api_handle w : windows.handles) {
    api_handle view = HOST(ImageWindow, GetImageWindowMainView)(w);
    ASSERT_TRUE(HOST(ImageWindow, SetImageWindowCurrentView)(w, view));
    ASSERT_TRUE(HOST(ImageWindow, SetImageWindowVisible)(w, 1));
    ASSERT_TRUE(HOST(ImageWindow, ZoomImageWindowToFit)(w));
    HOST(Global, DestroyObject)(view);
  }
  EXPECT_TRUE(gray->isVisible());
  // The expected zoom is the smaller of the window's width and height, each divided by 2.
  EXPECT_DOUBLE_EQ(gray->Zoom(), std::min(gray->width() / 2.0, gray->height() / 2.0));
  for (api_handle w : windows.handles) HOST(Global, DestroyObject)(w);
  EXPECT_TRUE(gray->isVisible()) << "releasing the handle leaves the window open";
  // Releasing the handles leaves the windows open, so the test deletes them itself.
  delete gray;
  delete rgb;
}

TEST_F(FileServices, AnUnreadableFileIsReportedAndFails) {
  const QString path = dir_ + "/broken.xisf";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not an image");
  f.close();
  Windows windows;
  // A file that cannot be read fails the call, sends no window to the callback and leaves an error
  // naming the file.
  EXPECT_FALSE(HOST(ImageWindow, LoadImageWindows)(path.toStdU16String().c_str(), nullptr, "", 0, 0,
                                                   &Windows::Sink, &windows));
  EXPECT_TRUE(windows.handles.empty());
  EXPECT_NE(LastHostErrorText().find("broken.xisf: cannot open the image"), std::string::npos)
      << LastHostErrorText();
}

TEST_F(FileServices, SettingsPerModuleSurviveAndFailCleanly) {
  HostSettings settings(dir_ + "/settings.ini");
  // The settings services read the shared PanelContext. The test points it at its own INI file and
  // module token and clears both at the end so later tests see neither.
  PanelContext& c = Context();
  int moduleToken = 0;
  c.settings = &settings;
  c.module = &moduleToken;
  c.moduleName = "TRVXnml";
  int32_t value = 7;
  EXPECT_FALSE(
      HOST(Global, ReadSettingsInteger)(&moduleToken, &value, u"Interfaces/TRVXnml/Geometry/Left"));
  EXPECT_EQ(value, 7) << "a missing key leaves the value";
  ASSERT_TRUE(
      HOST(Global, WriteSettingsInteger)(&moduleToken, -12, u"Interfaces/TRVXnml/Geometry/Left"));
  ASSERT_TRUE(
      HOST(Global, ReadSettingsInteger)(&moduleToken, &value, u"Interfaces/TRVXnml/Geometry/Left"));
  EXPECT_EQ(value, -12);
  // A separate HostSettings on the same file reads -12, so the write reached the INI file.
  EXPECT_EQ(HostSettings(dir_ + "/settings.ini")
                .ReadInteger("TRVXnml", "Interfaces/TRVXnml/Geometry/Left"),
            -12);
  // Only the module token held in the context is accepted. Any other pointer is refused.
  EXPECT_FALSE(HOST(Global, WriteSettingsInteger)(&value, 1, u"k")) << "another module's handle";

  trvx::test::TextResult filters;
  ASSERT_TRUE(HOST(Global, GetGlobalString)("FileFormat/ReadFilters", &trvx::test::TextResult::Sink,
                                            &filters));
  EXPECT_EQ(filters.Utf8(), "XISF Files (*.xisf)");
  c.settings = nullptr;
  c.module = nullptr;
}

}  // namespace
}  // namespace hostapp::panel
