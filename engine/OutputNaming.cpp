/*
 * Resolve picks where a target's .xnml is written. An explicit path wins outright. Otherwise the
 * postfix and the weight postfix are read from the header keywords, the name parts are checked for
 * characters that could act as path separators or terminal controls, and the path is built as
 * directory, name, postfix, an optional weight postfix and ".xnml". A unique file is then reserved
 * for that path. Each failure sets one error line naming the keyword at fault and returns false.
 */
#include "engine/OutputNaming.h"

#include "engine/TRVXFitsHeader.h"

namespace px {

String OutputNaming::GeneratedPath(const OutputNamingOptions& options, const String& targetPath,
                                   const IsoString& targetFileName, const IsoString& postfix,
                                   const IsoString& weightPostfix) {
  String directory = options.outputDirectory;
  // Without an output directory, the file goes next to the target.
  if (directory.IsEmpty()) {
    // A bare file name lies in the current directory, not in the root.
    String source = targetPath.Find(u'/') == String::notFound ? File::FullPath(targetPath) : targetPath;
    directory = File::ExtractDrive(source) + File::ExtractDirectory(source);
  }
  // A trailing '/' is added so the name joins cleanly. For example, "/data/out" with postfix "_n"
  // gives "/data/out/", then the name and "_n", then ".xnml".
  if (directory.IsEmpty() || !directory.EndsWith(u'/')) directory += u'/';

  String path = directory + File::ExtractName(String(targetFileName)) + String(postfix);
  if (options.useWeightPostfix) path += String(weightPostfix);
  path += ".xnml";
  return path;
}

namespace {

// A character that would make a name part act as a path component or reach
// a terminal as a control sequence.
bool IsRefused(char16_t c) {
  // This refuses both separators, the C0 controls with DEL, and the C1 controls 0x80 to 0x9F.
  return c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

bool HasRefused(const String& text) {
  for (char16_t c : text.View())
    if (IsRefused(c)) return true;
  return false;
}

}  // namespace

const char* OutputNaming::RefusedNamePart(const OutputNamingOptions& options,
                                          const IsoString& targetFileName, const IsoString& postfix,
                                          const IsoString& weightPostfix) {
  // The return value is the keyword whose value is refused, so the error line can cite it. The
  // weight postfix counts only when it is used.
  if (HasRefused(File::ExtractName(String(targetFileName)))) return "TRVTGTx";
  if (HasRefused(String(postfix))) return "TRVPSTFX";
  if (options.useWeightPostfix && HasRefused(String(weightPostfix))) return "TRVWSTR";
  return nullptr;
}

bool OutputNaming::Resolve(const OutputNamingOptions& options, const String& targetPath,
                           const String& outputXnmlPath, const IsoString& targetFileName,
                           const KeywordIndex& keywords, String& outputPath, String& errorLine,
                           File::UniqueFileResult* reservation) {
  if (!outputXnmlPath.IsEmpty()) {
    outputPath = outputXnmlPath;
    return true;
  }
  IsoString postfix, weightPostfix;
  if (!TRVXFitsHeader::getPostfix(keywords, postfix)) {
    errorLine = "**ERROR** TRVXnml failed to read TRVPSTFX from FITSHeader.";
    return false;
  }
  // Required even when the weight postfix is not used.
  if (!TRVXFitsHeader::getWeightPostfix(keywords, weightPostfix)) {
    errorLine = "**ERROR** TRVXnml failed to read TRVWSTR from FITSHeader.";
    return false;
  }
  if (const char* keyword = RefusedNamePart(options, targetFileName, postfix, weightPostfix)) {
    errorLine =
        String("**ERROR** TRVXnml invalid file name character in ") + keyword + " from FITSHeader.";
    return false;
  }
  String path = GeneratedPath(options, targetPath, targetFileName, postfix, weightPostfix);
  // The reservation is copied out only if the caller asked for it.
  File::UniqueFileResult reserved = File::EnsureNewUniqueFile(path, options.overwriteExistingFiles);
  if (reservation != nullptr) *reservation = reserved;
  outputPath = path;
  return true;
}

}  // namespace px
