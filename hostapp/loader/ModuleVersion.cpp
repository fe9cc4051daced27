#include "hostapp/loader/ModuleVersion.h"

#include <regex>

namespace hostapp {

std::string ReadableModuleVersion(const std::string& raw) {
  static const std::regex kVersion(R"(PIXINSIGHT_MODULE_VERSION_(\d+)\.(\d+)\.(\d+)\.(\d+)(\..*)?)");
  std::smatch m;
  if (!std::regex_match(raw, m, kVersion)) return raw;
  std::string version = m[1].str() + "." + m[2].str() + "." + m[3].str();
  // Compared as text: a module's build number may not fit any integer.
  if (m[4].str().find_first_not_of('0') != std::string::npos) version += "." + m[4].str();
  return version;
}

}  // namespace hostapp
