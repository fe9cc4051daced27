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
// interruption), and how far the run has come (a progress bar).
//
// A user's Cancel stops the execution between two targets: once asked,
// Admit refuses the write that would begin the next target (the host fails
// that call, which ends the execution as a user's abort does) and swallows
// every write after it, so the module's report of the failed call reaches
// no one. The target before it is complete by then.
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

#include "hostapp/base/FileId.h"
#include "hostapp/console/HostConsole.h"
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

  // Asks the execution to stop before its next target. Any thread.
  void Cancel();
  // The console's verdict on a write of the execution's own thread, before
  // Observe sees it (HostConsole::WriteGate).
  HostConsole::Verdict Admit(std::u16string_view text);
  // Whether Cancel stopped the execution: a target's beginning was refused.
  bool Cancelled() const;

  // How far the run has come: the targets begun (the last one is being
  // converted until the execution ends) of all rows.
  struct Progress {
    size_t begun = 0;
    size_t total = 0;
    bool ended = false;
    std::u16string current;  // the row path of the last target begun
  };
  Progress Now() const;

  // The output being written: the current target named it, nothing red
  // followed, and neither the next target nor the end of the execution came.
  // The file may already be complete when the module has not gone on yet.
  struct Write {
    size_t row = 0;       // the target's row
    std::u16string path;  // as the module announced it
    // What was at `path` when the module announced it, before writing.
    std::optional<FileId> announcedOver;
  };
  std::optional<Write> Writing() const;

  // After the execution; `finished` when the execution routine returned
  // success. Tests the output files.
  size_t Converted(bool finished) const;
  // The files those targets produced: each one's row and its path as the
  // module announced it, in row order.
  struct Output {
    size_t row = 0;
    std::u16string path;
  };
  std::vector<Output> Outputs(bool finished) const;
  size_t Targets() const { return targets_.size(); }

 private:
  struct Target {
    std::u16string output;  // empty until named
    std::optional<FileId> announcedOver;
    bool failed = false;
  };
  // Whether `text` begins the next row's target. REQUIRES: mutex_ held.
  bool BeginsNextTarget(std::u16string_view text) const;

  const std::vector<std::u16string> targets_;
  mutable std::mutex mutex_;  // guards the members below
  std::vector<Target> seen_;  // the targets begun, in order
  bool ended_ = false;
  bool cancelAsked_ = false;
  bool refused_ = false;  // a target's beginning was refused after Cancel
};

}  // namespace hostapp

#endif
