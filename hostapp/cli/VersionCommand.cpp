/*
 * Reports the program's built version together with the name and version of the default module,
 * which it loads only to read that module's identification.
 */
#include "hostapp/cli/VersionCommand.h"

#include <memory>

#include "hostapp/cli/ExitStatus.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/loader/ModuleVersion.h"
#include "hostapp/trvxnml/DefaultModule.h"

namespace hostapp {

const char* ProgramVersion() { return TRVX_PROJECT_VERSION; }

int RunVersion(std::ostream& out, std::ostream& err) {
  std::string line = std::string("trvxnml ") + ProgramVersion();
  try {
    // Only ModuleLoadError is caught here; any other exception leaves this function.
    std::unique_ptr<LoadedModule> module = LoadedModule::Load(DefaultModulePath());
    const ModuleIdentification& id = module->Identification();
    // A missing name or version is shown as a placeholder text rather than treated as a failure.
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
