// Activating a target in the panel after Apply Global: the view of the
// output it got opens beside the target's image window.
#include <QApplication>
#include <QFile>

#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/program/OutputView.h"
#include "hostapp/panel/view/ViewWindow.h"
#include "hostapp/panel/widgets/ImageWindow.h"
#include "hostapp/trvxnml/SampleSet.h"
#include "tests/support/panel/PanelHostFixture.h"

namespace hostapp::panel::testing {
namespace {

class OutputView : public PanelHostFixture {
 protected:
  void SetUp() override {
    PanelHostFixture::SetUp();
    OfferOutputViews();
    // Writes the sample set and makes its xnml_frame02.xisf the only target.
    WriteSampleSet((dir_ + "/demo").toStdString());
    target_ = dir_ + "/demo/xnml_frame02.xisf";
    AddFiles({target_});
  }
  void TearDown() override {
    // The context's imageWindowShown is cleared first; then every visible view and every open
    // image window is deleted before the fixture's own teardown.
    Context().imageWindowShown = nullptr;
    for (QWidget* w : Views()) delete w;
    for (ImageWindow* w : Context().OpenImageWindows()) delete w;
    PanelHostFixture::TearDown();
  }
  static std::vector<ViewWindow*> Views() {
    // Delivers pending deferred deletes first, so windows already scheduled for deletion drop out
    // of the top-level list.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<ViewWindow*> views;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = dynamic_cast<ViewWindow*>(w); v != nullptr && v->isVisible()) views.push_back(v);
    return views;
  }
  ImageWindow& Activate() {
    // Activates column 1 of the only row and returns the newest image window.
    Tree().onNodeActivated(Tree().Model().Children(nullptr)[0], 1);
    return *Context().OpenImageWindows().back();
  }
  QString target_;
};

TEST_F(OutputView, TheOutputOfTheLastApplyGlobalOpensBesideTheTarget) {
  Activate();
  EXPECT_TRUE(Views().empty()) << "nothing converted yet";

  QDir().mkpath(dir_ + "/out");
  // The output name comes from the target's: xnml_frame02.xisf gives frame02_n_w.xnml in the
  // chosen folder.
  Type("OutputDirectory_Edit", dir_ + "/out");
  host_->ApplyGlobal();
  ASSERT_TRUE(QFile::exists(dir_ + "/out/frame02_n_w.xnml")) << ConsoleText();
  const ImageWindow& image = Activate();
  std::vector<ViewWindow*> views = Views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->windowTitle(), "TRVXnml view: frame02_n_w.xnml");
  EXPECT_EQ(views[0]->Tabs().count(), 1);
  // The view's left edge lies right of the image window's right edge, and their tops line up.
  EXPECT_GT(views[0]->frameGeometry().left(), image.frameGeometry().right()) << "beside it";
  EXPECT_EQ(views[0]->frameGeometry().top(), image.frameGeometry().top());

  Activate();
  EXPECT_EQ(Views().size(), 1u) << "the view is shown again, not doubled";

  // Closes the view and removes the output, so the next activation has nothing to show.
  for (ViewWindow* v : Views()) v->close();
  QFile::remove(dir_ + "/out/frame02_n_w.xnml");
  Activate();
  EXPECT_TRUE(Views().empty()) << "an output that has gone is not offered";
}

TEST_F(OutputView, ADamagedOutputIsReportedOnTheConsole) {
  QDir().mkpath(dir_ + "/out");
  Type("OutputDirectory_Edit", dir_ + "/out");
  host_->ApplyGlobal();
  const QString output = dir_ + "/out/frame02_n_w.xnml";
  QFile file(output);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Replaces the output with nothing but an opening tag, so it can no longer be read.
  file.write("<xnml version=\"1.0\">");
  file.close();
  HostConsole::Instance().StartRecording();
  Activate();
  EXPECT_TRUE(Views().empty());
  // The message begins with the output's full path.
  EXPECT_NE(ConsoleText().find(output.toStdString() + ": damaged XNML file: "), std::string::npos)
      << ConsoleText();
}

}  // namespace
}  // namespace hostapp::panel::testing
