// What an interruption of a global run does with the output the module is
// writing at that moment. The module's writes leave nothing behind when its
// process ends in the middle of one (the bytes go into a temporary file that
// vanishes with the process), except the empty file that reserves a new
// generated name: that one is removed here, but only when it is certainly
// this run's reservation - overwriting is off (with it on, an empty file
// at the name may be a user's file being replaced), the row has no explicit
// output path (which the module never reserves), and the file is still an
// empty regular file. A file being replaced is never touched.
#ifndef TRVX_HOSTAPP_TRVXNML_INTERRUPTEDWRITE_H
#define TRVX_HOSTAPP_TRVXNML_INTERRUPTEDWRITE_H

#include <string>

#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp {

struct AbandonedWrite {
  // The output the module announced for the target being written, which
  // the interruption leaves unwritten; empty when no write was under way
  // (or it was complete already).
  std::u16string path;
  bool reservationRemoved = false;
};

// Called on another thread while the execution of `parameters`, feeding
// `tally`, may still run. A write that completes between this call and the
// end of the process stays complete.
AbandonedWrite AbandonWrite(const InstanceParameters& parameters, const ConversionTally& tally);

}  // namespace hostapp

#endif
