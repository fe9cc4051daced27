/*
 * Builds the one-line progress display from the run's figures: a bar filled by the fraction of
 * bytes done (or of targets, when no byte total is known), then the counts, rate, elapsed time and
 * time left, cut to fit the terminal width.
 */
#include "hostapp/cli/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hostapp/cli/ConvertSummary.h"

namespace hostapp {

namespace {

// "0:07", "12:34", "1:02:03"
std::string Clock(double seconds) {
  const long s = std::lround(std::max(seconds, 0.0));
  char buffer[32];
  if (s < 3600)
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

}  // namespace

std::string ProgressBarLine(const ProgressFigures& f, size_t width) {
  // Rate and time left need a finished target, some elapsed time and some bytes read; otherwise
  // both show "--", and no division by zero can occur.
  const bool measured = f.done > 0 && f.elapsed > 0 && f.bytesRead > 0;
  const double rate = measured ? double(f.bytesRead) / f.elapsed : 0;
  const std::string left =
      measured ? Clock(double(f.bytesTotal - std::min(f.bytesRead, f.bytesTotal)) / rate) : "--";
  const std::string figures =
      " " + std::to_string(f.done) + "/" + std::to_string(f.total) + " targets  " +
      ByteCount(f.bytesRead) + " read  " +
      (measured ? ByteCount(uint64_t(rate)) + "/s" : std::string("--")) + "  " +
      Clock(f.elapsed) + " elapsed  " + left + " left";
  const size_t columns = width > 1 ? width - 1 : 0;
  // A quarter of the terminal, so that it keeps its length while the
  // figures change theirs; on a narrow terminal the figures are cut.
  const size_t barWidth = std::clamp<size_t>(columns / 4, 10, 30);
  // Example: 1.5 MiB of 3 MiB read gives 0.5, so on an 80-column terminal the 20-wide bar gets 10
  // '#'; with no byte total the target count decides.
  const double fraction =
      f.bytesTotal > 0 ? double(std::min(f.bytesRead, f.bytesTotal)) / double(f.bytesTotal)
      : f.total > 0    ? double(f.done) / double(f.total)
                       : 0;
  const size_t filled = std::min(barWidth, size_t(fraction * double(barWidth)));
  std::string line = "[" + std::string(filled, '#') + std::string(barWidth - filled, '.') + "]" +
                     figures;
  if (line.size() > columns) line.resize(columns);
  return line;
}

}  // namespace hostapp
