// The check a run of the TRVXnml process passes before the module sees it,
// made by `trvxnml convert` and by the panel's Apply Global alike. The module
// ends its whole execution at the first target it cannot open, so every
// target is looked at first and only the sound ones are handed over: an
// existing, readable regular file whose extension an installed format reads
// and whose XISF header and first image's data block fit the file. A row
// whose explicit output path is any input of the run (a row's target, a
// reference or raw frame named in a target's header, the instance file, the
// console log) is left out too, as the module leaves out an output that is
// its own row's input. A console log that is an input refuses the whole run.
#ifndef TRVX_HOSTAPP_TRVXNML_RUNCHECK_H
#define TRVX_HOSTAPP_TRVXNML_RUNCHECK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hostapp/base/FileId.h"
#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp {

// What one target is, as far as a run needs to know before it starts.
struct TargetFacts {
  std::string problem;  // why it cannot be handed over ("no such file"); empty when it can
  uint64_t size = 0;    // the file's bytes
  std::string referenceFrame, rawFrame;  // from TRVREFn and TRVTGTn (UTF-8); empty when absent
};
TargetFacts ExamineTarget(const std::string& utf8Path);

// The files of a run besides its rows (UTF-8 paths as the user named them;
// empty when there is none).
struct RunFiles {
  std::string instanceFile{};
  std::string consoleLog{};
};

struct SkippedRow {
  size_t row = 0;         // index in the checked parameters' rows
  std::u16string target;  // the row's target path as given
  std::string cause;      // "no such file"
  // "TARGET: CAUSE; skipped" (UTF-8), the line a user is shown.
  std::string Line() const;
};

struct PreparedRun {
  InstanceParameters runnable;       // the rows that passed, in order; the options unchanged
  std::vector<uint64_t> sizes;       // the bytes of each runnable row's target
  std::vector<SkippedRow> skipped;   // the rows left out, in order
  size_t rows = 0;                   // every row checked
  std::string refusal;               // not empty: nothing may run ("LOG: the console log cannot be ...")
};

// Checks every row of `parameters` with ExamineTarget, then each explicit
// output path against the inputs of the whole run, then the console log.
// Relative paths are taken against the working directory, as the module
// takes them. Never throws for what it finds: that is the result.
PreparedRun PrepareRun(const InstanceParameters& parameters, const RunFiles& files);

}  // namespace hostapp

#endif
