// The panel tests' main: one QApplication on the offscreen platform, with the
// host's look at pixel ratio 1 and the services installed as trvxnml-panel
// installs them (the host's, the panel's over them, TRVXnml's global
// launch as the panel watches it), for every test of the process.
//
// The offscreen platform gets two screens side by side, a primary one large
// enough for the panel at pixel ratio 2 and a smaller one right of it, so
// that window placement can be tested as on a desktop (kPrimaryScreen,
// kSecondScreen in tests/support/panel/Screens.h).
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <fstream>
#include <string>

#include "hostapp/loader/HostServices.h"
#include "hostapp/panel/program/PanelApplication.h"
#include "hostapp/panel/program/TrvxnmlRun.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/services/Resolver.h"
#include "tests/support/panel/Screens.h"

namespace {

std::string WriteScreens() {
  using hostapp::panel::testing::kPrimaryScreen;
  using hostapp::panel::testing::kSecondScreen;
  const std::string path = "/tmp/trvxnml-panel-screens-" + std::to_string(::getpid()) + ".json";
  auto screen = [](const char* name, const QRect& r) {
    return std::string("{\"name\": \"") + name + "\", \"x\": " + std::to_string(r.x()) +
           ", \"y\": " + std::to_string(r.y()) + ", \"width\": " + std::to_string(r.width()) +
           ", \"height\": " + std::to_string(r.height()) +
           ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}";
  };
  std::ofstream(path) << "{\"screens\": [" << screen("Primary", kPrimaryScreen) << ", "
                      << screen("Second", kSecondScreen) << "]}\n";
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  hostapp::panel::PrepareQtEnvironment(false);
  const std::string screens = WriteScreens();
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.c_str());
  QApplication app(argc, argv);
  std::remove(screens.c_str());
  hostapp::panel::ApplyHostLook(app, 1.0);
  hostapp::InstallHostServices(&hostapp::RegisterHostServices);
  hostapp::InstallInterfaceServices(&hostapp::panel::RegisterPanelServices);
  hostapp::panel::InstallTrvxnmlPanelLaunch();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
