// What an interruption of a global run does with the output the module is
// writing at that moment. The module writes into a temporary file beside
// the output and renames it onto the output's name when complete. Its
// temporary has no name until then where the system can make unnamed files;
// elsewhere (no /proc, some file systems) it is a hidden file
// ".<name>.<pid>-<hex>.tmp" from the start, which is removed here: this
// process's, for the output being written. When the output has been given
// its name already, the write is complete and stays. Otherwise the empty file
// that reserves a new generated name is removed, but only when it is
// certainly this run's reservation - overwriting is off (with it on, an empty
// file at the name may be a user's file being replaced), the row has no
// explicit output path (which the module never reserves), and the file is
// still the empty regular file that was there when the module announced it.
// A file being replaced is never touched.
#ifndef TRVX_HOSTAPP_TRVXNML_INTERRUPTEDWRITE_H
#define TRVX_HOSTAPP_TRVXNML_INTERRUPTEDWRITE_H

#include <string>

#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp {

struct AbandonedWrite {
  // The output the module announced for the target being written; empty
  // when no write was under way.
  std::u16string path;
  // The output got its name before the interruption: it is complete.
  bool written = false;
  bool reservationRemoved = false;
  bool temporaryRemoved = false;
};

// Called on another thread while the execution of `parameters`, feeding
// `tally`, may still run. A write that completes between this call and the
// end of the process stays complete.
AbandonedWrite AbandonWrite(const InstanceParameters& parameters, const ConversionTally& tally);

// What the user is told: "interrupted by SIGINT", and when an output was
// being written "; PATH was written" or "; PATH was not written".
std::string InterruptionLine(const std::string& signalName, const AbandonedWrite& abandoned);

// Removes the hidden temporary files of process `pid` for the output at
// `target`: entries of its directory that begin with "." and a prefix of the
// output's name and end with ".<pid>-<hex>.tmp". Returns whether one was removed.
bool RemoveHiddenTemporaries(const std::string& target, long pid);

}  // namespace hostapp

#endif
