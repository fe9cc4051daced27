// Fault injection for the file layer's writes. A test arms one step so that
// its next use fails with a chosen system error, and can then check that no
// file was lost at that step. The module itself never arms a fault; an
// unarmed check costs one atomic load.
#ifndef TRVX_FILE_FILEFAULTS_H
#define TRVX_FILE_FILEFAULTS_H

namespace px {

// The steps of writing an output file, in order.
enum class FileWriteStep {
  Reserve,  // creating the empty file that reserves a new output name
  Create,   // creating the temporary file that receives the bytes
  Write,    // writing bytes into it
  Sync,     // flushing it to the disk
  Link,     // naming the complete file, when it was created unnamed
  Rename,   // moving it onto the final name
  SyncDirectory,  // flushing the directory, so that the new name survives a power cut
};

class FileFaults {
 public:
  // Arms `step`: its use after `skip` successful ones fails with `error` (an
  // errno value), once. Replaces whatever was armed. Thread-safe.
  static void Arm(FileWriteStep step, int error, unsigned skip = 0);
  static void Disarm();
  // The errno `step` must fail with now, or 0 to go on. Called by the file
  // layer right before each step.
  static int Take(FileWriteStep step);
};

}  // namespace px

#endif
