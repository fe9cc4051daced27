/*
 * Writes the sample set through a SampleSetWriter while an InterruptWatcher is in force, then
 * lists the written paths on `out`; any exception from writing becomes kExitFailed with its
 * message.
 */
#include "hostapp/cli/SampleCommand.h"

#include <exception>

#include "hostapp/cli/ExitStatus.h"
#include "hostapp/cli/InterruptWatcher.h"
#include "hostapp/trvxnml/SampleSet.h"

namespace hostapp {

int RunSample(const SampleOptions& options, std::ostream& out, std::ostream& err) {
  SampleSetWriter writer(options.directory);
  std::vector<std::string> written;
  try {
    // An interruption leaves the set whole or takes all of it away.
    const InterruptWatcher watcher([&](int signal) {
      // Abandon tells whether the set was already complete when the signal came, which picks the
      // message; the status is kExitSignalBase plus the signal's number.
      const bool complete = writer.Abandon();
      Fail(err,
           "interrupted by " + InterruptWatcher::SignalName(signal) + "; the sample set in " +
               options.directory + (complete ? " was written" : " was not written"),
           kExitSignalBase + signal);
      err.flush();
    });
    written = writer.Write();
  } catch (const std::exception& e) {
    return Fail(err, options.directory + ": cannot write the sample set: " + e.what(), kExitFailed);
  }
  for (const std::string& path : written) out << path << "\n";
  return kExitOk;
}

}  // namespace hostapp
