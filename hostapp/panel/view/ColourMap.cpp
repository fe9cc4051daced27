#include "hostapp/panel/view/ColourMap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hostapp::panel {

namespace {

// Viridis as a polynomial of degree 6 per component (a fit to the published
// table within about 1 %), evaluated once into 256 entries.
std::array<QRgb, 256> MakeTable() {
  static constexpr double kCoefficients[7][3] = {
      {0.2777273272234177, 0.005407344544966578, 0.3340998053353061},
      {0.1050930431085774, 1.404613529898575, 1.384590162594685},
      {-0.3308618287255563, 0.214847559468213, 0.09509516302823659},
      {-4.634230498983486, -5.799100973351585, -19.33244095627987},
      {6.228269936347081, 14.17993336680509, 56.69055260068105},
      {4.776384997670288, -13.74514537774601, -65.35303263337234},
      {-5.435455855934631, 4.645852612178535, 26.3124352495832},
  };
  std::array<QRgb, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const double t = double(i) / double(table.size() - 1);
    int rgb[3];
    for (int c = 0; c < 3; ++c) {
      double v = 0;
      for (int k = 6; k >= 0; --k) v = v * t + kCoefficients[k][c];
      rgb[c] = int(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    }
    table[i] = qRgb(rgb[0], rgb[1], rgb[2]);
  }
  return table;
}

}  // namespace

QRgb MapColour(double t) {
  static const std::array<QRgb, 256> table = MakeTable();
  if (!(t > 0)) return table.front();  // NaN too: the caller has no value to show
  if (t >= 1) return table.back();
  return table[size_t(t * 255 + 0.5)];
}

}  // namespace hostapp::panel
