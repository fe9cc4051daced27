/*
 * Checks that a tool window puts its client area at exact screen coordinates without clamping, and
 * that the window's size limits follow the client's fixed or free height plus the room its button
 * bar takes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "hostapp/panel/widgets/ToolWindow.h"

namespace hostapp::panel {
namespace {

TEST(ToolWindow, ClientPositionIsTheClientsScreenCornerUnclamped) {
  ToolWindow w;
  w.Client().setFixedSize(200, 100);
  w.show();
  w.UpdateLayout();
  // The far negative and far off-screen point shows the position is not pulled back onto a screen.
  for (QPoint p : {QPoint(30, 40), QPoint(-500, 3000), QPoint(0, 0)}) {
    w.MoveClientTo(p);
    EXPECT_EQ(w.ClientPosition(), p);
    EXPECT_EQ(w.Client().mapToGlobal(QPoint(0, 0)), p);
  }
}

TEST(ToolWindow, WindowFollowsTheClientsLimitsPlusTheBar) {
  ToolWindow w;
  w.AddBarButton("Reset", "", [] {});
  auto* layout = new QVBoxLayout(&w.Client());
  layout->addWidget(new QLabel("text"));
  w.Client().setFixedSize(300, 120);
  w.show();
  w.UpdateLayout();
  EXPECT_EQ(w.Client().size(), QSize(300, 120));
  EXPECT_EQ(w.maximumHeight(), w.minimumHeight()) << "a fixed client fixes the window";
  EXPECT_GT(w.height(), 120);

  w.Client().setMinimumHeight(0);
  w.Client().setMaximumHeight(QWIDGETSIZE_MAX);
  w.UpdateLayout();
  w.ResizeClient(QSize(300, 250));
  EXPECT_EQ(w.Client().size(), QSize(300, 250));
}

}  // namespace
}  // namespace hostapp::panel
