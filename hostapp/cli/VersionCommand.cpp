#include "hostapp/cli/VersionCommand.h"

#include <memory>

#include "hostapp/cli/ExitStatus.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/trvxnml/DefaultModule.h"

namespace hostapp {

const char* ProgramVersion() { return TRVX_PROJECT_VERSION; }

int RunVersion(std::ostream& out, std::ostream& err) {
  out << "trvxnml " << ProgramVersion() << "\n" << std::flush;
  try {
    std::unique_ptr<LoadedModule> module = LoadedModule::Load(DefaultModulePath());
    out << "module: " << module->Identification().version.value_or("(no version)") << " ("
        << module->Path() << ")\n";
  } catch (const ModuleLoadError& e) {
    return Fail(err, e.what(), kExitUsage);
  }
  return kExitOk;
}

}  // namespace hostapp
