/*
 * Tests ViewWindow, which shows one tab per viewed file, built from ViewPage records. Moving the
 * pointer over a tab's PictureView reports the exact sample of the full matrix under it, not its
 * block's mean. Only the current tab holds its full matrices, so a tab reads them again when it is
 * shown. A file changed on disk since it was shown gives no value. With the common-scale flag
 * every file is coloured on one scale.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "hostapp/panel/view/ViewWindow.h"
#include "tests/hostapp/panel/view/ViewFixture.h"

namespace hostapp::panel::testing {
namespace {

class ViewWindowTest : public ViewFixture {
 protected:
  std::vector<ViewPage> Pages() {
    XnmlContent ramp;
    ramp.width = ramp.height = 640;  // shown in blocks of 2
    ramp.offsets = {Ramp(640, 640)};
    XnmlContent one;
    one.offsets = {{4.0f}};
    std::vector<ViewPage> pages;
    for (const auto& [name, content] : {std::pair{"ramp.xnml", ramp}, std::pair{"one.xnml", one}}) {
      const std::string path = Write(name, content);
      pages.push_back(MakeViewPage(path, ReadXnmlFile(path), pages.empty()));
    }
    return pages;
  }
  static void MoveTo(QWidget& widget, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(widget.mapToGlobal(point)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
  }
};

TEST_F(ViewWindowTest, ATabPerFileAndTheExactValueUnderThePointer) {
  ViewWindow window(Pages(), false);
  ASSERT_EQ(window.Tabs().count(), 2);
  EXPECT_EQ(window.Tabs().tabText(0), "ramp.xnml");
  EXPECT_EQ(window.Tabs().tabText(1), "one.xnml");
  EXPECT_EQ(window.windowTitle(), "TRVXnml view: 2 files");

  PictureView& view = window.View(0);
  const QRect box = view.Picture().SurfaceBox(0);
  // Pixel (101, 50) of the box stands for sample (202, 100): the full
  // matrix's value, not its block's mean.
  MoveTo(view, box.topLeft() + QPoint(101, 50));
  EXPECT_EQ(window.PointerText(),
            "ramp.xnml, channel 0, x 202, y 100: " + FormatValue(202.0f / 639.0f));
  MoveTo(view, QPoint(1, 1));
  EXPECT_EQ(window.PointerText().trimmed(), "") << "off the surfaces";

  // Only the current tab holds its full matrices; the others read them when shown.
  PictureView& single = window.View(1);
  EXPECT_TRUE(view.Holds());
  EXPECT_FALSE(single.Holds());
  window.Tabs().setCurrentIndex(1);
  EXPECT_FALSE(view.Holds());
  EXPECT_TRUE(single.Holds());
  // The single sample fills the whole box, so even its bottom-right pixel is sample (0, 0).
  MoveTo(single, single.Picture().SurfaceBox(0).bottomRight());
  EXPECT_EQ(window.PointerText(), "one.xnml, channel 0, x 0, y 0: 4");

  // A file that changed meanwhile gives no values rather than wrong ones.
  XnmlContent other;
  other.width = 2;
  other.offsets = {{1.0f, 2.0f}};
  // Rewriting ramp.xnml as a 2 x 1 matrix and switching back makes the tab read the file again and
  // find it changed.
  Write("ramp.xnml", other);
  window.Tabs().setCurrentIndex(0);
  MoveTo(view, box.topLeft() + QPoint(101, 50));
  EXPECT_EQ(window.PointerText(), "ramp.xnml, channel 0, x 202, y 100: no value (the file has "
                                  "changed since it was shown)");
}

TEST_F(ViewWindowTest, ACommonScaleSpansEveryFile) {
  ViewWindow own(Pages(), false);
  // On their own scales the ramp tops out at 1 and the single sample sits at 4.
  EXPECT_EQ(own.View(0).Picture().Scale(0).High(), 1);
  EXPECT_EQ(own.View(1).Picture().Scale(0).Low(), 4);

  ViewWindow common(Pages(), true);
  for (int tab : {0, 1}) {
    const ColourScale& s = common.View(tab).Picture().Scale(0);
    EXPECT_EQ(s.Low(), 0) << tab;
    // The common scale spans the ramp's 0 to 1 and the single value 4, so it runs from 0 to 4 on
    // both tabs.
    EXPECT_EQ(s.High(), 4) << tab;
  }
}

}  // namespace
}  // namespace hostapp::panel::testing
