/*
 * Two argument checks for convert, each giving a one-line problem or an empty string: one on the
 * raw option paths, one on the merged instance parameters.
 */
#include "hostapp/cli/ConvertArguments.h"

#include <vector>

#include "hostapp/base/TextCodec.h"

namespace hostapp {

std::string PathEncodingProblem(const ConvertOptions& options) {
  std::vector<std::string> paths = options.targets;
  // The output directory is checked only when the option was given.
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

}  // namespace hostapp
