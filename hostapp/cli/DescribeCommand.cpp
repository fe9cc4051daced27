/*
 * Loads the named module library, or the default one, and writes what it describes. A load failure
 * becomes one "trvxnml:" line and kExitUsage.
 */
#include "hostapp/cli/DescribeCommand.h"

#include <memory>

#include "hostapp/cli/ExitStatus.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ModuleDescription.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/trvxnml/DefaultModule.h"

namespace hostapp {

int RunDescribe(const DescribeOptions& options, std::ostream& out, std::ostream& err) {
  try {
    std::unique_ptr<LoadedModule> module =
        LoadedModule::Load(options.modulePath.empty() ? DefaultModulePath() : options.modulePath);
    DescribeModule(*module, out);
  } catch (const ModuleLoadError& e) {
    // Only ModuleLoadError is turned into a status; other exceptions propagate.
    return Fail(err, e.what(), kExitUsage);
  }
  return kExitOk;
}

}  // namespace hostapp
