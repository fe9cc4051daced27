#include "hostapp/cli/SampleCommand.h"

#include <exception>

#include "hostapp/cli/ExitStatus.h"
#include "hostapp/trvxnml/SampleSet.h"

namespace hostapp {

int RunSample(const SampleOptions& options, std::ostream& out, std::ostream& err) {
  try {
    for (const std::string& path : WriteSampleSet(options.directory)) out << path << "\n";
  } catch (const std::exception& e) {
    return Fail(err, options.directory + ": cannot write the sample set: " + e.what(), kExitFailed);
  }
  return kExitOk;
}

}  // namespace hostapp
