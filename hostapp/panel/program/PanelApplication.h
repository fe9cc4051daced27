// Setting up Qt for the panel host: the platform (offscreen without a
// display or when scripted), Qt's own scaling off so that sizes are device
// pixels, and one look everywhere: the Fusion style and DejaVu Sans at a
// pixel size that follows the host's display pixel ratio.
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_PANELAPPLICATION_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_PANELAPPLICATION_H

class QApplication;

namespace hostapp::panel {

// The font's pixel size at display pixel ratio 1.
inline constexpr int kBaseFontPixels = 12;

// True when a desktop session is reachable (DISPLAY or WAYLAND_DISPLAY).
bool DisplayAvailable();

// Must run before the QApplication exists. Offscreen unless `wantDisplay`
// and a display is available; then the platform of that display (or an
// explicit QT_QPA_PLATFORM), with offscreen as Qt's fallback when it cannot
// be opened.
void PrepareQtEnvironment(bool wantDisplay);

// After the QApplication exists: whether it reached a display (not the
// offscreen platform).
bool OnDisplay();

// What the panel says when it should open a window and cannot.
inline constexpr char kNoDisplay[] = "no display; set DISPLAY, or use --script / --screenshot";

// Style and font for `pixelRatio` (HostStyle.h; DejaVu Sans at
// kBaseFontPixels times the ratio).
void ApplyHostLook(QApplication& app, double pixelRatio);

}  // namespace hostapp::panel

#endif
