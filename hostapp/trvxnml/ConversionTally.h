// Which targets of one global execution of TRVXnml produced their output
// file, told from the lines the module writes on the console while it runs
// (ConsoleLines.h): target i begins with exactly the i-th row's path (rows
// in order), its output file is named, and a red write is an error line or
// an exception report: the target failed.
//
// A target counts as converted when its output was named, nothing red
// followed, the module went on to the next target or finished the execution
// successfully (so the file was written and the target closed), and the
// output is a regular file afterwards. Two rows writing one output (with
// overwriting) both count. While the execution runs, the tally also tells
// which output is being written, for a thread that must act on it (an
// interruption).
// Thread-safe: feed it the writes of the execution's own thread, in order;
// any thread may ask.
#ifndef TRVX_HOSTAPP_TRVXNML_CONVERSIONTALLY_H
#define TRVX_HOSTAPP_TRVXNML_CONVERSIONTALLY_H

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp {

class ConversionTally {
 public:
  // The rows' target paths, in order.
  explicit ConversionTally(std::vector<std::u16string> targets);
  // The target paths of `parameters`' rows.
  explicit ConversionTally(const InstanceParameters& parameters);

  // One console write, in the order written.
  void Observe(std::u16string_view text);
  // The execution routine returned: nothing is being written any more.
  void EndExecution();

  // The output being written: the current target named it, nothing red
  // followed, and neither the next target nor the end of the execution came.
  // The file may already be complete when the module has not gone on yet.
  struct Write {
    size_t row = 0;       // the target's row
    std::u16string path;  // as the module announced it
  };
  std::optional<Write> Writing() const;

  // After the execution; `finished` when the execution routine returned
  // success. Tests the output files.
  size_t Converted(bool finished) const;
  // The converted targets' rows with the outputs they wrote, in row order
  // (as Converted counts them).
  struct Output {
    size_t row = 0;
    std::u16string target;  // the row's target path
    std::u16string path;    // as the module announced it
    bool operator==(const Output&) const = default;
  };
  std::vector<Output> Outputs(bool finished) const;
  size_t Targets() const { return targets_.size(); }

 private:
  struct Target {
    std::u16string output;  // empty until named
    bool failed = false;
  };
  const std::vector<std::u16string> targets_;
  mutable std::mutex mutex_;  // guards the two below
  std::vector<Target> seen_;  // the targets begun, in order
  bool ended_ = false;
};

}  // namespace hostapp

#endif
