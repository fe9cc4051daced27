#include "hostapp/trvxnml/GlobalLaunch.h"

#include <sys/stat.h>

#include <map>
#include <string>

#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ProcessServices.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/GlobalRun.h"
#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp {

namespace {

// Target path -> the output its latest converting launch wrote.
std::map<std::u16string, std::u16string>& LastOutputs() {
  static std::map<std::u16string, std::u16string> outputs;
  return outputs;
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
  struct stat sa {}, sb {};
  return ::stat(Utf16ToUtf8(a).c_str(), &sa) == 0 && ::stat(Utf16ToUtf8(b).c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool LaunchGlobally(const ProcessDefinition& process, api_handle instance) {
  GlobalRunResult result;
  try {
    const InstanceParameters parameters = ReadInstanceParameters(process, instance);
    ConversionTally tally(parameters);
    result = RunGlobally(process, parameters, &tally);
    if (result.Ran())
      for (const ConversionTally::Output& o : tally.Outputs(result.Succeeded()))
        LastOutputs()[o.target] = o.path;
  } catch (const ProcessInstanceError& e) {
    result.outcome = GlobalRunResult::Outcome::Unusable;
    result.message = e.what();
  }
  if (result.Succeeded()) return true;
  // Nobody else shows why when the module launches its own instance.
  if (!result.message.empty()) HostConsole::Instance().WriteError(Utf8ToUtf16(result.message));
  SetHostError(kHostErrorState, "Global/LaunchProcessInstance: " +
                                    (result.message.empty() ? std::string("the execution failed")
                                                            : result.message));
  return false;
}

}  // namespace

void InstallTrvxnmlGlobalLaunch() {
  InstallGlobalLaunchHandler(kTRVXnmlProcessId, &LaunchGlobally);
}

std::optional<std::u16string> LastOutputOf(const std::u16string& target) {
  const auto& outputs = LastOutputs();
  if (auto it = outputs.find(target); it != outputs.end()) return it->second;
  for (const auto& [row, output] : outputs)
    if (SameFile(row, target)) return output;
  return std::nullopt;
}

}  // namespace hostapp
