// The one-line progress bar `trvxnml convert` keeps at the bottom of a
// terminal: targets done of total, bytes read, rate, elapsed and estimated
// time left.
#ifndef TRVX_HOSTAPP_CLI_PROGRESSBAR_H
#define TRVX_HOSTAPP_CLI_PROGRESSBAR_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace hostapp {

struct ProgressFigures {
  size_t done = 0;          // targets finished
  size_t total = 0;         // targets the module runs
  uint64_t bytesRead = 0;   // of the finished targets' files
  uint64_t bytesTotal = 0;  // of all of them
  double elapsed = 0;       // seconds since the run began
};

// "[#####.....] 2/3 targets  1.5 MiB read  3.2 MiB/s  0:02 elapsed  0:01 left"
// in at most `width` - 1 columns (ASCII, so columns are bytes); the bar
// takes a quarter of them (10 to 30). The rate and the time left are "--"
// until a target has finished.
std::string ProgressBarLine(const ProgressFigures& figures, size_t width);

}  // namespace hostapp

#endif
