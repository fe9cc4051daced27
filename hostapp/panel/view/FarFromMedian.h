// Which values of a batch lie far from the batch: the rule that marks frames
// on the contact sheet, applied to one statistic of every frame at a time
// (a channel's surface median, its relative scale factor).
//
// A robust z-score: z = (x - median) / s with s = 1.4826 x the median
// absolute deviation (the standard deviation for normal data), or, when more
// than half the values are equal and that is 0, s = 1.2533 x the mean
// absolute deviation. A value is far when |z| > 3.5 and it differs from the
// median by more than a millionth of the median (float noise is not a
// fault). NaN and the infinities are always far. With fewer than 3 finite
// values no finite value is far: there is no batch to compare with.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_FARFROMMEDIAN_H
#define TRVX_HOSTAPP_PANEL_VIEW_FARFROMMEDIAN_H

#include <vector>

namespace hostapp::panel {

inline constexpr double kFarZ = 3.5;

// One flag per value, in order.
std::vector<bool> FarFromMedian(const std::vector<double>& values);

}  // namespace hostapp::panel

#endif
