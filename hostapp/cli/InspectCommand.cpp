#include "hostapp/cli/InspectCommand.h"

#include "hostapp/base/TextCodec.h"
#include "hostapp/cli/ExitStatus.h"
#include "hostapp/cli/XnmlSummary.h"
#include "hostapp/xnml/XnmlReader.h"

namespace hostapp {

int RunInspect(const InspectOptions& options, std::ostream& out, std::ostream& err) {
  int status = kExitOk;
  for (const std::string& path : options.files) {
    try {
      const XnmlSummary summary = Summarize(path, ReadXnmlFile(path));
      if (options.json)
        WriteSummaryJson(summary, out);
      else
        WriteSummaryText(summary, out);
    } catch (const XnmlError& e) {
      const std::string error = std::string("damaged XNML file: ") + e.what();
      if (options.json) WriteErrorJson(path, error, out);
      status = Fail(err, EscapeControlCharacters(path + ": " + error), kExitFailed);
    }
  }
  return status;
}

}  // namespace hostapp
