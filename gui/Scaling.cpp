/*
 * Converts logical sizes to device pixels with ties-to-even rounding, and picks the scaled icon
 * folder for a resource pixel ratio.
 */
#include "gui/Scaling.h"

#include <cmath>

namespace px {

int RoundTiesToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = floor;
  // Worked cases: 2.5 has floor 2 and fraction 0.5 with an even floor, so it stays 2; 3.5 has an
  // odd floor 3, so it becomes 4; -0.5 has floor -1, odd, so it becomes 0.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0)) rounded = floor + 1;
  return static_cast<int>(rounded);
}

int ScaledPixels(double logical, double ratio) { return RoundTiesToEven(logical * ratio); }

String ScaledResourcePath(const String& path, double ratio) {
  // The test is negated so that a NaN ratio also keeps the path.
  if (!(ratio > 1)) return path;
  // Anything from 8 up (infinity too) takes the largest folder.
  const int n = 2 * ratio >= 8 ? 8 : RoundTiesToEven(2 * ratio);
  if (n <= 2) return path;
  static const char* const kFolders[] = {"1.5", "2.0", "2.5", "3.0", "3.5", "4.0"};
  const size_t slash = path.FindLast(u'/');
  if (slash == String::notFound || slash == 0) return path;
  // n from 3 to 8 indexes folders 0 to 5: ratio 2 gives n 4, so "2.0"; ratio 1.3 gives 2.6, n 3,
  // so "1.5".
  return path.Left(slash + 1) + kFolders[n - 3] + "/" + path.Substring(slash + 1);
}

}  // namespace px
