// `trvxnml sample DIR`: writes the demo set of TRV images into DIR.
#ifndef TRVX_HOSTAPP_CLI_SAMPLECOMMAND_H
#define TRVX_HOSTAPP_CLI_SAMPLECOMMAND_H

#include <ostream>
#include <string>

namespace hostapp {

struct SampleOptions {
  std::string directory;

  bool operator==(const SampleOptions&) const = default;
};

// Lists the written files on `out`. kExitFailed when the set cannot be
// written. SIGINT, SIGTERM or SIGHUP while it is written end the process
// (InterruptWatcher.h) with 128 + the signal's number, leaving nothing of
// the set unless it was complete: "trvxnml: interrupted by SIGINT; the
// sample set in DIR was not written" ("was written"). REQUIRES for that:
// no other thread is running.
int RunSample(const SampleOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
