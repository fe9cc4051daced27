// The demo set written by "trvxnml sample DIR": raw frames and the TRV
// normalisation script's xnml_*.xisf outputs that name them.
#ifndef TRVX_HOSTAPP_TRVXNML_SAMPLESET_H
#define TRVX_HOSTAPP_TRVXNML_SAMPLESET_H

#include <string>
#include <vector>

namespace hostapp {

// Creates `dir` (and dir/raw) if needed and writes, as new files:
//   raw/ref_frame.xisf, raw/frame02.xisf (grayscale), raw/frame03_rgb.xisf
//     (RGB): 1024x768 UInt16 star fields;
//   xnml_ref_frame.xisf (reference), xnml_frame02.xisf (grayscale target),
//   xnml_frame03_rgb.xisf (RGB target): 64x48 Float32 offset surfaces with
//     the TRV keywords, naming the raw frames by absolute path.
// Returns the absolute paths written, raw frames first. The same directory
// always gets the same bytes. Nothing is replaced: when anything exists at
// one of the names (a dangling link too), throws std::runtime_error
// "it would replace NAME, NAME..." (names below `dir`, in the order above)
// before writing. Throws std::exception (XisfError, filesystem_error) on
// other failures, and then leaves none of the set's files behind.
std::vector<std::string> WriteSampleSet(const std::string& dir);

}  // namespace hostapp

#endif
