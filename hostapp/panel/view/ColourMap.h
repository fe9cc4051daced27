// The false colours of an offset surface: viridis (dark blue through green
// to yellow) for finite values, and three colours it never takes for NaN,
// plus infinity and minus infinity, so that those stand out wherever they are.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_COLOURMAP_H
#define TRVX_HOSTAPP_PANEL_VIEW_COLOURMAP_H

#include <QRgb>

namespace hostapp::panel {

inline constexpr QRgb kNanColour = 0xffff00ff;            // magenta
inline constexpr QRgb kPlusInfinityColour = 0xffffffff;   // white: above every value
inline constexpr QRgb kMinusInfinityColour = 0xff000000;  // black: below every value

// The colour at `t` of the map: 0 the lowest value, 1 the highest; `t` is
// clamped to [0, 1]; 256 steps.
QRgb MapColour(double t);

}  // namespace hostapp::panel

#endif
