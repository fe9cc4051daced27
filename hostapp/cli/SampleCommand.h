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

// Lists the written files on `out`. kExitFailed when the set cannot be written.
int RunSample(const SampleOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
