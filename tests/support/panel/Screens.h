// The screens of the panel tests' offscreen platform (PanelTestMain.cpp).
#ifndef TRVX_TESTS_SUPPORT_PANEL_SCREENS_H
#define TRVX_TESTS_SUPPORT_PANEL_SCREENS_H

#include <QRect>

namespace hostapp::panel::testing {

// A 4K screen as displays of pixel ratio 2 are, and a smaller one.
inline const QRect kPrimaryScreen(0, 0, 3840, 2160);
inline const QRect kSecondScreen(3840, 0, 1920, 1200);

}  // namespace hostapp::panel::testing

#endif
