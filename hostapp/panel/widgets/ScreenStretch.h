// The automatic screen stretch of an image window: a display-only mapping
// of each channel's samples to 8-bit screen values that brings out faint
// signal, computed from the channel's median and median absolute deviation.
//
// Samples are expected in [0, 1]; an image holding samples outside that
// range is first rescaled linearly from its own [minimum, maximum], so
// offset surfaces and other signed data show too. Then, per channel:
// shadows = median - 2.8 * MAD * 1.4826 (at least 0), and the midtones
// balance puts the median at a quarter of the screen range.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_SCREENSTRETCH_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_SCREENSTRETCH_H

#include <QImage>

#include <cstdint>
#include <vector>

namespace hostapp::panel {

struct StretchParameters {
  double shadows = 0;    // clipped to black below this
  double midtones = 0.5;  // the midtones balance
};

// The midtones transfer function: 0 -> 0, m -> 0.5, 1 -> 1.
double MidtonesTransfer(double m, double x);

// Parameters for one channel's samples (already in [0, 1]).
StretchParameters AutoStretch(const std::vector<float>& samples);

// Grayscale (1 plane) or RGB (3 planes) image for the screen, planar input
// of width * height samples per plane. Planes beyond the nominal channels
// are ignored.
QImage StretchedImage(const float* planar, uint32_t width, uint32_t height, bool rgb);

}  // namespace hostapp::panel

#endif
