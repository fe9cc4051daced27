/*
 * Loads the module only long enough to read its identification. It prints one line with the
 * program's built-in version and the module's name and readable version. A load failure becomes
 * one line on `err` and status 2.
 */
#include "hostapp/panel/program/ProgramVersion.h"

#include <memory>

#include "hostapp/loader/HostServices.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/loader/ModuleVersion.h"
#include "hostapp/services/Resolver.h"
#include "hostapp/trvxnml/DefaultModule.h"

namespace hostapp::panel {

int PrintVersion(const std::string& modulePath, std::ostream& out, std::ostream& err) {
  // RunPanelMain calls this before it installs the host services itself, so they are installed
  // here before any module loads.
  InstallHostServices(&RegisterHostServices);
  const std::string path = modulePath.empty() ? DefaultModulePath() : modulePath;
  try {
    std::unique_ptr<LoadedModule> module = LoadedModule::Load(path);
    const ModuleIdentification& id = module->Identification();
    // A module that gives no name or no version prints "?" in its place instead of failing.
    out << "trvxnml-panel " << TRVX_PROJECT_VERSION << " (module " << id.name.value_or("?")
        << " " << ReadableModuleVersion(id.version.value_or("?")) << ")\n";
    module->Unload();
  } catch (const ModuleLoadError& e) {
    err << "trvxnml panel: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace hostapp::panel
