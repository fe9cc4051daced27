#include "hostapp/panel/program/PanelApplication.h"

#include <QApplication>
#include <QFont>

#include "hostapp/panel/widgets/HostStyle.h"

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
  } else {
    // A display that cannot be opened gives the offscreen platform instead
    // of Qt's abort, so that the host can say so in one line.
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
      if (!qgetenv("WAYLAND_DISPLAY").isEmpty()) platforms += "wayland;";
      if (!qgetenv("DISPLAY").isEmpty()) platforms += "xcb;";
    } else {
      platforms += ";";
    }
    qputenv("QT_QPA_PLATFORM", platforms + "offscreen");
  }
  // Sizes are device pixels: the module scales by the host's ratio itself.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
}

bool OnDisplay() { return QGuiApplication::platformName() != "offscreen"; }

void ApplyHostLook(QApplication& app, double pixelRatio) {
  app.setStyle(new HostStyle(pixelRatio));  // the application owns it
  QFont font("DejaVu Sans");
  font.setPixelSize(int(std::lround(kBaseFontPixels * pixelRatio)));
  QApplication::setFont(font);
}

}  // namespace hostapp::panel
