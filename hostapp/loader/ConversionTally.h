// Which targets of one global execution of TRVXnml produced their output
// file, told from the text the module writes on the console while it runs
// (the module itself reports no count):
//
//   "Creating xnml for " + targetPath     target i begins (exactly the i-th
//                                         row's path, rows in order)
//   "<end><cbr>Writing output file: <raw>" + path + "</raw>"
//                                         its output file is named
//   a write beginning with ESC "[31m"     an error line or an exception
//                                         report: the target failed
//
// A target counts as converted when its output was named, nothing red
// followed, the module went on to the next target or finished the execution
// successfully (so the file was written and the target closed), and the
// output is a regular file afterwards. Two rows writing one output (with
// overwriting) both count.
// Not thread-safe: feed it the writes of the execution's own thread.
#ifndef TRVX_HOSTAPP_LOADER_CONVERSIONTALLY_H
#define TRVX_HOSTAPP_LOADER_CONVERSIONTALLY_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hostapp {

class ConversionTally {
 public:
  // The rows' target paths, in order.
  explicit ConversionTally(std::vector<std::u16string> targets);

  // One console write, in the order written.
  void Observe(std::u16string_view text);

  // After the execution; `finished` when the execution routine returned
  // success. Tests the output files.
  size_t Converted(bool finished) const;
  size_t Targets() const { return targets_.size(); }

 private:
  struct Target {
    std::u16string output;  // empty until named
    bool failed = false;
  };
  std::vector<std::u16string> targets_;
  std::vector<Target> seen_;  // the targets begun, in order
};

}  // namespace hostapp

#endif
