#include "hostapp/cli/ConvertArguments.h"

#include <sys/stat.h>

#include <vector>

#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

bool SameFile(const struct stat& a, const std::string& utf8Path) {
  struct stat b {};
  return ::stat(utf8Path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string PathEncodingProblem(const ConvertOptions& options) {
  std::vector<std::string> paths = options.targets;
  if (options.outputDirectory) paths.push_back(*options.outputDirectory);
  for (const std::string& path : paths)
    if (!IsValidUtf8(path)) return EscapeMalformedUtf8(path) + ": the path is not valid UTF-8";
  return std::string();
}

std::string OutputDirectoryProblem(const InstanceParameters& parameters) {
  const std::u16string& directory = parameters.outputDirectory;
  if (!directory.empty() && directory.find_first_not_of(u"\t\n\r ") == std::u16string::npos)
    return "the output directory is blank";
  return std::string();
}

std::string ConsoleLogProblem(const std::string& consoleLog, const InstanceParameters& parameters) {
  struct stat log {};
  // A log that does not exist yet is no target's file.
  if (consoleLog.empty() || ::stat(consoleLog.c_str(), &log) != 0) return std::string();
  for (const auto& [target, output] : parameters.targetItems)
    if (SameFile(log, Utf16ToUtf8(target)))
      return consoleLog + ": the console log cannot be one of the targets";
  return std::string();
}

}  // namespace hostapp
