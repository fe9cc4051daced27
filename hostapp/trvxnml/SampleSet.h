// The demo set written by "trvxnml sample DIR": raw frames and the TRV
// normalisation script's xnml_*.xisf outputs that name them.
#ifndef TRVX_HOSTAPP_TRVXNML_SAMPLESET_H
#define TRVX_HOSTAPP_TRVXNML_SAMPLESET_H

#include <mutex>
#include <string>
#include <vector>

namespace hostapp {

// Writes the set into `dir`, as new files:
//   raw/ref_frame.xisf, raw/frame02.xisf (grayscale), raw/frame03_rgb.xisf
//     (RGB): 1024x768 UInt16 star fields;
//   xnml_ref_frame.xisf (reference), xnml_frame02.xisf (grayscale target),
//   xnml_frame03_rgb.xisf (RGB target): 64x48 Float32 offset surfaces with
//     the TRV keywords, naming the raw frames by absolute path.
// The same directory always gets the same bytes. The set appears whole or
// not at all: every file is written and flushed under a hidden temporary
// name first (PendingFile.h), and they all get their names at the end.
// Nothing is replaced: when anything exists at one of the names (a dangling
// link too), before writing or when the names are given, the set is not
// written. A process killed outright (SIGKILL) may leave hidden temporary
// files, never a file at one of the set's names.
class SampleSetWriter {
 public:
  explicit SampleSetWriter(const std::string& dir);
  SampleSetWriter(const SampleSetWriter&) = delete;
  SampleSetWriter& operator=(const SampleSetWriter&) = delete;

  // Creates `dir` (and dir/raw) if needed and writes the set. Returns the
  // absolute paths written, raw frames first. Throws std::runtime_error "it
  // would replace NAME, NAME..." (names below `dir`, in the order above) for
  // what is in the way, std::exception (XisfError, filesystem_error, "PATH:
  // CAUSE") on other failures, and then leaves nothing of the set: none of
  // its files, no folder it created.
  std::vector<std::string> Write();

  // For an interruption, from another thread while Write() may be running:
  // unless the whole set is in place already, removes everything Write has
  // made so far (its files, temporary or named, and the folders it created)
  // and makes Write make nothing more. Returns whether the set is complete.
  bool Abandon();

 private:
  // What a failed or abandoned write removes. REQUIRES: mutex_ held.
  void RemoveMade();

  std::string root_;
  std::mutex mutex_;  // guards the members below
  bool abandoned_ = false;
  bool complete_ = false;
  std::vector<std::string> temporaries_;
  std::vector<std::string> named_;
  std::vector<std::string> createdFolders_;  // deepest last
};

// SampleSetWriter(dir).Write().
std::vector<std::string> WriteSampleSet(const std::string& dir);

}  // namespace hostapp

#endif
