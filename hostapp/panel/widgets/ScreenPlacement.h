// Where the host puts its top-level windows: on the screens' available
// areas (without panels and docks), never off every screen.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_SCREENPLACEMENT_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_SCREENPLACEMENT_H

#include <QRect>

class QWidget;

namespace hostapp::panel {

// Where a frame of `frame` goes: moved (not resized) into `area`; a frame
// larger than the area keeps its top-left corner in it.
QRect MovedInto(const QRect& frame, const QRect& area);

// Moves the top-level `window` so that its frame lies on the available area
// of the screen it overlaps most. A window that overlaps no screen's
// available area is centred on the primary screen's.
void BringOntoScreen(QWidget& window);

// Puts the top-level `window` fully on the screen, beside `anchor`: to its
// right, else to its left, else below it, else above it; when no side has
// room, at the bottom of the anchor's screen.
void PlaceBeside(QWidget& window, const QWidget& anchor);

}  // namespace hostapp::panel

#endif
