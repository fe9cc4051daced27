// `trvxnml inspect [--json] FILE.xnml...`: verifies XNML files and
// summarises their matrices.
#ifndef TRVX_HOSTAPP_CLI_INSPECTCOMMAND_H
#define TRVX_HOSTAPP_CLI_INSPECTCOMMAND_H

#include <ostream>
#include <string>
#include <vector>

namespace hostapp {

struct InspectOptions {
  std::vector<std::string> files;
  bool json = false;  // one JSON object per file and line instead of the text report

  bool operator==(const InspectOptions&) const = default;
};

// Every file is inspected; one that cannot be gets a line on `err` (and,
// with json, an {"file", "error"} object) and makes the status kExitFailed:
// "PATH: no such file", "PATH: is a folder, not an XNML file", "PATH: not an
// XNML file: it starts like an XISF image" (told by its first bytes: XISF,
// FITS, PNG, JPEG, TIFF, or "it is not XML text"), or "PATH: damaged XNML
// file: WHAT" for a file the reader refuses.
int RunInspect(const InspectOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
