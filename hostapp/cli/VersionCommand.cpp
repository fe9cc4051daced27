#include "hostapp/cli/VersionCommand.h"

#include <memory>
#include <regex>

#include "hostapp/cli/ExitStatus.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/trvxnml/DefaultModule.h"

namespace hostapp {

const char* ProgramVersion() { return TRVX_PROJECT_VERSION; }

std::string ReadableModuleVersion(const std::string& raw) {
  static const std::regex kVersion(R"(PIXINSIGHT_MODULE_VERSION_(\d+)\.(\d+)\.(\d+)\.(\d+)(\..*)?)");
  std::smatch m;
  if (!std::regex_match(raw, m, kVersion)) return raw;
  std::string version = m[1].str() + "." + m[2].str() + "." + m[3].str();
  if (std::stoul(m[4].str()) != 0) version += "." + m[4].str();
  return version;
}

int RunVersion(std::ostream& out, std::ostream& err) {
  std::string line = std::string("trvxnml ") + ProgramVersion();
  try {
    std::unique_ptr<LoadedModule> module = LoadedModule::Load(DefaultModulePath());
    const ModuleIdentification& id = module->Identification();
    out << line << " (module " << id.name.value_or("(unnamed)") << " "
        << ReadableModuleVersion(id.version.value_or("(no version)")) << ")\n";
  } catch (const ModuleLoadError& e) {
    // The program's own version is still worth knowing.
    out << line << "\n" << std::flush;
    return Fail(err, e.what(), kExitUsage);
  }
  return kExitOk;
}

}  // namespace hostapp
