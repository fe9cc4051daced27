// One channel of a matrix prepared for showing: its statistics at full
// resolution, and the matrix reduced to at most a given number of samples a
// side, so that a 4096 x 4096 surface is painted as quickly as a small one.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_SURFACE_H
#define TRVX_HOSTAPP_PANEL_VIEW_SURFACE_H

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostapp/panel/view/ColourScale.h"

namespace hostapp::panel {

struct SurfaceStats {
  ColourScale range;  // the finite samples' span
  double median = 0;  // of the finite samples; NaN when there is none
  double mean = 0;    // likewise
  size_t nan = 0, plusInfinity = 0, minusInfinity = 0;

  bool HasNonFinite() const { return nan + plusInfinity + minusInfinity > 0; }
};

// REQUIRES: `samples` holds `count` values.
SurfaceStats MeasureSurface(const float* samples, size_t count);

// A matrix in blocks of `step` x `step` samples (fewer at the right and
// bottom edges), one value per block: the mean of the block, or, when the
// block holds any, NaN before plus infinity before minus infinity, so that
// a single such sample still shows.
struct ReducedSurface {
  uint32_t width = 0, height = 0;  // blocks
  uint32_t step = 1;               // matrix samples per block, each way
  std::vector<float> values;       // width * height, row-major
};

// The smallest step that gives at most `maxSide` blocks a side.
// REQUIRES: `samples` holds width * height values, row-major; maxSide >= 1.
ReducedSurface ReduceSurface(const float* samples, uint32_t width, uint32_t height,
                             uint32_t maxSide);

// One pixel per block, coloured on `scale`.
QImage ColourImage(const ReducedSurface& surface, const ColourScale& scale);

}  // namespace hostapp::panel

#endif
