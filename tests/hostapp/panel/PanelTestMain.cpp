// The panel tests' main: one QApplication on the offscreen platform, with the
// host's look at pixel ratio 1, for every test of the process.
#include <gtest/gtest.h>

#include <QApplication>

#include "hostapp/panel/PanelApplication.h"

int main(int argc, char** argv) {
  hostapp::panel::PrepareQtEnvironment(false);
  QApplication app(argc, argv);
  hostapp::panel::ApplyHostLook(app, 1.0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
