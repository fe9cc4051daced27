/*
 * Formats the figures that end a run. ByteCount and Duration turn raw numbers into readable units,
 * and SummaryLine joins them into the count line. SuffixNote runs each generated output through
 * Suffixed to split off a trailing "_N". It then uses Exists to check on disk whether the
 * unsuffixed name is taken before it counts that output.
 */
#include "hostapp/cli/ConvertSummary.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "hostapp/base/PathParts.h"

namespace hostapp {

namespace {

std::string Format(const char* format, double value) {
  char buffer[32];
  // snprintf truncates anything past 31 characters and always ends the text with a NUL.
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The suffix "_N" the name carries before its extension, and the name
// without it; nullopt when it carries none.
std::optional<std::pair<std::string, std::string>> Suffixed(const std::string& path) {
  const std::string name = NamePart(path);
  // rfind gives npos when there is no dot, so min turns the whole name into the stem. Only the
  // last dot counts: "a.b_3" has no suffix.
  const size_t end = std::min(name.rfind('.'), name.size());
  size_t digits = end;
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  // "_N" after at least one character of the name.
  if (digits == end || digits < 2 || name[digits - 1] != '_') return std::nullopt;
  // For "dir/img_2.xnml", end is 5 and digits is 4. The result is ("_2", "dir/img.xnml").
  return std::pair{name.substr(digits - 1, end - digits + 1),
                   DirectoryPart(path) + name.substr(0, digits - 1) + name.substr(end)};
}

bool Exists(const std::string& path) {
  struct stat st {};
  // Uses lstat, so a name held by a dangling symlink still counts as taken.
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string ByteCount(uint64_t bytes) {
  static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  if (bytes < 1024) return std::to_string(bytes) + " B";
  double value = double(bytes);
  size_t unit = 0;
  // Divides once into KiB, then climbs until the value is below 1024 or the unit is TiB. For
  // example, 600000000 becomes 585937.5 KiB, then 572.2 MiB, giving "572 MiB".
  for (value /= 1024; value >= 1024 && unit + 1 < std::size(kUnits); value /= 1024) ++unit;
  return Format(value < 10 ? "%.1f " : "%.0f ", value) + kUnits[unit];
}

std::string Duration(double seconds) {
  if (seconds < 60) return Format("%.1f s", seconds);
  // Rounds to whole seconds before splitting, so 187.4 s gives "3 min 07 s". An hour or more drops
  // the seconds: 7380 gives "2 h 03 min".
  const long whole = std::lround(seconds);
  char buffer[48];
  if (whole < 3600)
    std::snprintf(buffer, sizeof buffer, "%ld min %02ld s", whole / 60, whole % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%ld h %02ld min", whole / 3600, whole / 60 % 60);
  return buffer;
}

std::string SummaryLine(size_t converted, size_t targets, double seconds, uint64_t bytesRead,
                        uint64_t bytesWritten) {
  return std::to_string(converted) + " of " + std::to_string(targets) + " targets converted in " +
         Duration(seconds) + " (" + ByteCount(bytesRead) + " read, " + ByteCount(bytesWritten) +
         " written)";
}

std::string SuffixNote(const std::vector<std::string>& generatedOutputs) {
  size_t count = 0;
  std::string suffix;
  bool sameSuffix = true;
  for (const std::string& path : generatedOutputs) {
    const auto suffixed = Suffixed(path);
    // An output whose unsuffixed name is absent may carry "_N" as part of its own name, so it is
    // not counted.
    if (!suffixed || !Exists(suffixed->second)) continue;
    // The first counted output sets the suffix, and any later different suffix makes the note say
    // "a numbered suffix".
    if (count++ == 0)
      suffix = suffixed->first;
    else if (suffixed->first != suffix)
      sameSuffix = false;
  }
  if (count == 0) return std::string();
  const std::string kind = sameSuffix ? "a " + suffix + " suffix" : "a numbered suffix";
  return count == 1 ? "1 output got " + kind + " because its name exists; --overwrite replaces it"
                    : std::to_string(count) + " outputs got " + kind +
                          " because their names exist; --overwrite replaces them";
}

}  // namespace hostapp
