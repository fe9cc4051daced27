/*
 * Flags each value by a robust z-score. Non-finite values are flagged at once, and the finite ones
 * are compared with their median using the scaled median or mean absolute deviation.
 */
#include "hostapp/panel/view/FarFromMedian.h"

#include <algorithm>
#include <cmath>

namespace hostapp::panel {

namespace {

double Median(std::vector<double> v) {
  const size_t half = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + long(half), v.end());
  double m = v[half];
  // For an even count, nth_element leaves the lower half before half, so its largest element is
  // the lower middle value; e.g. {1, 2, 3, 10} gives (3 + 2) / 2 = 2.5.
  if (v.size() % 2 == 0) m = (m + *std::max_element(v.begin(), v.begin() + long(half))) / 2;
  return m;
}

}  // namespace

std::vector<bool> FarFromMedian(const std::vector<double>& values) {
  std::vector<bool> far(values.size(), false);
  std::vector<double> finite;
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::isfinite(values[i]))
      finite.push_back(values[i]);
    else
      far[i] = true;
  }
  if (finite.size() < 3) return far;
  const double median = Median(finite);
  std::vector<double> deviations;
  double sum = 0;
  for (double v : finite) {
    deviations.push_back(std::fabs(v - median));
    sum += deviations.back();
  }
  double spread = 1.4826 * Median(deviations);
  if (spread == 0) spread = 1.2533 * sum / double(finite.size());
  if (spread == 0) return far;  // all equal
  for (size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) continue;
    const double deviation = std::fabs(values[i] - median);
    far[i] = deviation / spread > kFarZ && deviation > 1e-6 * std::fabs(median);
  }
  return far;
}

}  // namespace hostapp::panel
