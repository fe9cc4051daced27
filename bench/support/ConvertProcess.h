// Runs `trvxnml convert` as a child process, the way a user does, and
// reports its wall time and peak resident memory.
#ifndef TRVX_BENCH_SUPPORT_CONVERTPROCESS_H
#define TRVX_BENCH_SUPPORT_CONVERTPROCESS_H

#include <string>
#include <vector>

namespace bench {

struct ProcessRun {
  double seconds = 0;  // wall time from start to exit
  long peakRSS = 0;    // the child's ru_maxrss, in bytes
  long pageFaults = 0; // the child's ru_minflt: pages it touched fresh
};

// Forks the small process that starts every conversion. Call it first in
// main, while this process is still small: Linux counts the peak resident
// memory of the process a child was forked from in the child's ru_maxrss.
void StartLauncher();

// `trvxnml convert --overwrite --output-dir OUTPUT TARGET...` with its
// console output discarded. Removes the previous outputs from `outputDir`
// first (outside the timing), so every run writes fresh files. Throws
// std::runtime_error when the child fails or writes fewer files than it
// was given targets (a target refused on the console still exits with 0).
// REQUIRES: StartLauncher() was called.
ProcessRun RunConvert(const std::string& trvxnml, const std::string& outputDir,
                      const std::vector<std::string>& targets);

}  // namespace bench

#endif
