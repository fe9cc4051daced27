#include "hostapp/panel/program/ProgramVersion.h"

#include <memory>
#include <string_view>

#include "hostapp/loader/HostServices.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/services/Resolver.h"
#include "hostapp/trvxnml/DefaultModule.h"

namespace hostapp::panel {

std::string ModuleVersionNumber(const std::string& raw) {
  constexpr std::string_view kPrefix = "PIXINSIGHT_MODULE_VERSION_";
  if (!raw.starts_with(kPrefix)) return raw;
  std::string number;
  size_t at = kPrefix.size();
  for (int part = 0; part < 3; ++part) {
    const size_t start = at;
    while (at < raw.size() && raw[at] >= '0' && raw[at] <= '9') ++at;
    if (at == start) return raw;
    if (part > 0) number += '.';
    number += raw.substr(start, at - start);
    if (part < 2) {
      if (at >= raw.size() || raw[at] != '.') return raw;
      ++at;
    }
  }
  return number;
}

int PrintVersion(const std::string& modulePath, std::ostream& out, std::ostream& err) {
  InstallHostServices(&RegisterHostServices);
  const std::string path = modulePath.empty() ? DefaultModulePath() : modulePath;
  try {
    std::unique_ptr<LoadedModule> module = LoadedModule::Load(path);
    const ModuleIdentification& id = module->Identification();
    out << "trvxnml-panel " << TRVX_PROJECT_VERSION << " (module " << id.name.value_or("?")
        << " " << ModuleVersionNumber(id.version.value_or("?")) << ")\n";
    module->Unload();
  } catch (const ModuleLoadError& e) {
    err << "trvxnml panel: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace hostapp::panel
