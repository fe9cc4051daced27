// `trvxnml convert`: parses the arguments into the TRVXnml instance
// parameters, shows the module's console with a progress count, and hands
// the run to the loader (load, one global execution, unload).
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "hostapp/cli/Commands.h"
#include "hostapp/cli/InstanceFile.h"
#include "hostapp/cli/ProgressSink.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/GlobalRun.h"
#include "hostapp/loader/InstanceParameters.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/services/TextConversion.h"

namespace hostapp {

namespace {

struct ConvertOptions {
  std::string instanceFile;
  std::string consoleLog;
  std::string modulePath;
  std::optional<std::string> outputDirectory;
  bool overwrite = false;
  bool noWeightPostfix = false;
  std::vector<std::string> targets;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ConvertOptions ParseOptions(const Arguments& args) {
  ConvertOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
      return args[++i];
    };
    if (a == "--output-dir") o.outputDirectory = value();
    else if (a == "--overwrite") o.overwrite = true;
    else if (a == "--no-weight-postfix") o.noWeightPostfix = true;
    else if (a == "--instance") o.instanceFile = value();
    else if (a == "--console-log") o.consoleLog = value();
    else if (a == "--module") o.modulePath = value();
    else if (a == "--") o.targets.insert(o.targets.end(), args.begin() + i + 1, args.end()), i = args.size();
    else if (a.size() > 1 && a[0] == '-') throw UsageError("unknown option " + a);
    else o.targets.push_back(a);
  }
  return o;
}

void ApplyInstanceFile(const std::string& path, InstanceParameters& p) {
  try {
    ReadInstanceFile(path, p);
  } catch (const InstanceFileError& e) {
    throw UsageError(e.what());
  }
}

std::u16string Absolute(const std::string& path) { return AbsolutePath(path); }

}  // namespace

int RunConvert(const Arguments& args, std::ostream& out, std::ostream& err) {
  ConvertOptions options;
  InstanceParameters parameters;
  try {
    options = ParseOptions(args);
    if (!options.instanceFile.empty()) ApplyInstanceFile(options.instanceFile, parameters);
  } catch (const UsageError& e) {
    err << "trvxnml convert: " << e.what() << "\n";
    return kExitUsage;
  }
  for (const std::string& t : options.targets) parameters.targetItems.emplace_back(Absolute(t), u"");
  if (options.outputDirectory) parameters.outputDirectory = Absolute(*options.outputDirectory);
  if (options.overwrite) parameters.overwriteExistingFiles = true;
  if (options.noWeightPostfix) parameters.useWeightPostfix = false;

  // The module writes into the output directory but does not create it; a
  // user naming a new directory expects it to appear.
  if (options.outputDirectory && !options.outputDirectory->empty()) {
    std::error_code ec;
    std::filesystem::create_directories(*options.outputDirectory, ec);
    if (ec) {
      err << "trvxnml convert: " << *options.outputDirectory << ": cannot create directory: " << ec.message()
          << "\n";
      return kExitFailed;
    }
  }

  HostConsole& console = HostConsole::Instance();
  if (!options.consoleLog.empty()) {
    try {
      console.OpenRawLog(options.consoleLog);
    } catch (const std::exception& e) {
      err << "trvxnml convert: " << options.consoleLog << ": " << e.what() << "\n";
      return kExitUsage;
    }
  }
  ProgressSink progress(parameters.targetItems.size(), out);
  HostConsole::TerminalSink previous = console.SetTerminalSink(progress.Sink());

  const std::string modulePath = options.modulePath.empty() ? DefaultModulePath() : options.modulePath;
  const GlobalRunResult result = LoadAndRunGlobally(modulePath, parameters);
  if (!result.message.empty()) err << "trvxnml convert: " << result.message << "\n";

  console.SetTerminalSink(previous);
  console.CloseRawLog();
  return result.ExitStatus();
}

}  // namespace hostapp
