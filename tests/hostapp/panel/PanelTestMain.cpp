// The panel tests' main: one QApplication on the offscreen platform, with the
// host's look at pixel ratio 1 and the panel's services in the resolver, for
// every test of the process.
#include <gtest/gtest.h>

#include <QApplication>

#include "hostapp/panel/PanelApplication.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/services/Resolver.h"

int main(int argc, char** argv) {
  hostapp::panel::PrepareQtEnvironment(false);
  QApplication app(argc, argv);
  hostapp::panel::ApplyHostLook(app, 1.0);
  hostapp::InstallInterfaceServices(&hostapp::panel::RegisterPanelServices);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
