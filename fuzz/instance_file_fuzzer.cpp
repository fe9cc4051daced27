// Feeds arbitrary bytes to the instance-file reader of `trvxnml convert
// --instance` and the panel's import: it must refuse them with an
// InstanceFileError - never another exception, a crash or unbounded memory -
// or deliver parameters that the instance-file writer writes back to the same
// parameters, with no path holding a NUL.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hostapp/trvxnml/InstanceFile.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool HoldsNul(const std::u16string& text) { return text.find(u'\0') != std::u16string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hostapp::InstanceParameters parameters;
  try {
    parameters =
        hostapp::ParseInstanceFile(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const hostapp::InstanceFileError&) {
    return 0;
  }
  Require(!HoldsNul(parameters.outputDirectory));
  for (const auto& [target, output] : parameters.targetItems)
    Require(!HoldsNul(target) && !HoldsNul(output));
  Require(hostapp::ParseInstanceFile(hostapp::FormatInstanceFile(parameters)) == parameters);
  return 0;
}
