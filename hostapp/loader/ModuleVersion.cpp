#include "hostapp/loader/ModuleVersion.h"

#include <regex>

namespace hostapp {

std::string ReadableModuleVersion(const std::string& raw) {
  static const std::regex kVersion(R"(PIXINSIGHT_MODULE_VERSION_(\d+)\.(\d+)\.(\d+)\.(\d+)(\..*)?)");
  std::smatch m;
  if (!std::regex_match(raw, m, kVersion)) return raw;
  std::string version = m[1].str() + "." + m[2].str() + "." + m[3].str();
  if (std::stoul(m[4].str()) != 0) version += "." + m[4].str();
  return version;
}

}  // namespace hostapp
