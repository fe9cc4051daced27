// Names the .xnml file written for one target: the explicit path of the
// target entry, or a path generated from the output options, the target's
// location and its postfix keywords, then made unique (or kept, to be
// overwritten) and reserved on disk. Header values never act as path
// components: a generated name stays in its directory.
#ifndef TRVX_ENGINE_OUTPUTNAMING_H
#define TRVX_ENGINE_OUTPUTNAMING_H

#include "core/FITSHeaderKeyword.h"
#include "core/IsoString.h"
#include "core/String.h"
#include "engine/KeywordIndex.h"
#include "file/File.h"

namespace px {

struct OutputNamingOptions {
  String outputDirectory;  // empty: the target's own directory
  bool overwriteExistingFiles = false;
  bool useWeightPostfix = true;
};

class OutputNaming {
 public:
  // directory + "/" (unless it ends with one) + name of `targetFileName`
  // without directory and last extension + postfix [+ weightPostfix] +
  // ".xnml". The directory is `outputDirectory` as given or, when that is
  // empty, the directory of `targetPath`; a `targetPath` without any
  // directory stands for the current directory. Touches nothing on disk.
  static String GeneratedPath(const OutputNamingOptions& options, const String& targetPath,
                              const IsoString& targetFileName, const IsoString& postfix,
                              const IsoString& weightPostfix);

  // The header keyword whose value may not become part of a file name, or
  // null when all may: "TRVTGTx" (the base name taken from the target file
  // name), "TRVPSTFX" or "TRVWSTR" (only with useWeightPostfix), checked in
  // that order. Refused are "/", "\" (a separator where paths are cleaned),
  // NUL, and the control characters 0x00-0x1F, 0x7F and 0x80-0x9F.
  static const char* RefusedNamePart(const OutputNamingOptions& options,
                                     const IsoString& targetFileName, const IsoString& postfix,
                                     const IsoString& weightPostfix);

  // The output path of one target. A non-empty `outputXnmlPath` is returned
  // as stored, without reading keywords or touching the disk. Otherwise
  // TRVPSTFX and then TRVWSTR are read from `keywords` (both required) and
  // the name parts are checked (RefusedNamePart); on a missing keyword or a
  // refused part, returns false with `errorLine` set to the console line
  // naming the keyword, and nothing is reserved. Otherwise GeneratedPath is
  // passed through File::EnsureNewUniqueFile, so the file exists when this
  // returns true; what it reserved goes to `reservation` when given, for
  // File::RemoveReservation if the file is not written after all. Throws
  // File::Error from that reservation.
  static bool Resolve(const OutputNamingOptions& options, const String& targetPath,
                      const String& outputXnmlPath, const IsoString& targetFileName,
                      const KeywordIndex& keywords, String& outputPath, String& errorLine,
                      File::UniqueFileResult* reservation = nullptr);
};

}  // namespace px

#endif
