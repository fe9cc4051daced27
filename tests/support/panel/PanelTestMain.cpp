// The panel tests' main: one QApplication on the offscreen platform, with the
// host's look at pixel ratio 1 and the services installed as trvxnml-panel
// installs them (the host's, the panel's over them, TRVXnml's global
// launch), for every test of the process.
#include <gtest/gtest.h>

#include <QApplication>

#include "hostapp/loader/HostServices.h"
#include "hostapp/panel/program/PanelApplication.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/services/Resolver.h"
#include "hostapp/trvxnml/GlobalLaunch.h"

int main(int argc, char** argv) {
  hostapp::panel::PrepareQtEnvironment(false);
  QApplication app(argc, argv);
  hostapp::panel::ApplyHostLook(app, 1.0);
  hostapp::InstallHostServices(&hostapp::RegisterHostServices);
  hostapp::InstallInterfaceServices(&hostapp::panel::RegisterPanelServices);
  hostapp::InstallTrvxnmlGlobalLaunch();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
