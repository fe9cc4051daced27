// How sizes given in logical pixels become device pixels, and which scaled
// copy of an icon resource suits a screen. Pure functions.
#ifndef TRVX_GUI_SCALING_H
#define TRVX_GUI_SCALING_H

#include "core/String.h"

namespace px {

// `value` rounded to the nearest integer, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -0.5 -> 0), whatever the floating-point rounding mode.
// REQUIRES: the result fits in an int.
int RoundTiesToEven(double value);

// `logical` pixels at display pixel ratio `ratio`: logical * ratio, rounded
// ties to even (550 at 1.5 -> 825).
int ScaledPixels(double logical, double ratio);

// The icon resource to load for `path` at resource pixel ratio `ratio`: for
// ratios up to 1, or whose doubled value rounds (ties to even) to 2 or less,
// `path` itself; otherwise the scale folder "1.5", "2.0", "2.5", "3.0", "3.5"
// or "4.0" for twice the ratio rounded to 3 .. 8 (larger ratios take "4.0"),
// inserted before the file name: ":/icons/add.png" at 2 -> ":/icons/2.0/add.png".
// A path without a "/", or whose only "/" is its first character, is kept.
String ScaledResourcePath(const String& path, double ratio);

}  // namespace px

#endif
