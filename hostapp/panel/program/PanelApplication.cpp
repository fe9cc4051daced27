#include "hostapp/panel/program/PanelApplication.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <cmath>
#include <cstdlib>

namespace hostapp::panel {

bool DisplayAvailable() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

void PrepareQtEnvironment(bool wantDisplay) {
  if (!wantDisplay || !DisplayAvailable()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // Offscreen last: Qt ends the program when a display cannot be opened
    // and no other platform is left to try, and the host says why instead.
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", x11 ? "xcb;offscreen" : "wayland;xcb;offscreen");
  }
  // Sizes are device pixels: the module scales by the host's ratio itself.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
}

bool OnDisplay() { return QGuiApplication::platformName() != "offscreen"; }

void ApplyHostLook(QApplication& app, double pixelRatio) {
  if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
  QFont font("DejaVu Sans");
  font.setPixelSize(int(std::lround(kBaseFontPixels * pixelRatio)));
  QApplication::setFont(font);
}

}  // namespace hostapp::panel
