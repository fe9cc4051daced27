#include "hostapp/cli/ConvertCommand.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "hostapp/base/TextCodec.h"
#include "hostapp/cli/ConvertArguments.h"
#include "hostapp/cli/ExitStatus.h"
#include "hostapp/cli/InterruptWatcher.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/DefaultModule.h"
#include "hostapp/trvxnml/GlobalRun.h"
#include "hostapp/trvxnml/InstanceFile.h"
#include "hostapp/trvxnml/InstanceParameters.h"
#include "hostapp/trvxnml/InterruptedWrite.h"
#include "hostapp/trvxnml/ProgressSink.h"

namespace hostapp {

namespace {

// The module expects absolute paths; relative ones are taken against the
// working directory, as the user typed them. Empty stays empty (no value).
std::u16string Absolute(const std::u16string& path) {
  if (path.empty() || path[0] == u'/') return path;
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) return path;
  return Utf8ToUtf16(cwd.string()) + u"/" + path;
}

// The blanks the module trims from the start of a generated path (tab, line
// feed, carriage return, space), which begins with the output directory.
size_t LeadingBlanks(std::string_view path) {
  return std::min(path.find_first_not_of("\t\n\r "), path.size());
}
size_t LeadingBlanks(std::u16string_view path) {
  return std::min(path.find_first_not_of(u"\t\n\r "), path.size());
}

void MakePathsAbsolute(InstanceParameters& p) {
  for (auto& [target, output] : p.targetItems) {
    target = Absolute(target);
    output = Absolute(output);
  }
  // The module trims the blanks first: they stay where they are, and what
  // follows them is what is made absolute.
  const size_t blanks = LeadingBlanks(p.outputDirectory);
  p.outputDirectory =
      p.outputDirectory.substr(0, blanks) + Absolute(p.outputDirectory.substr(blanks));
}

// On the watcher's thread while the execution may still run: undoes the
// reservation of the output being written and says what was left unwritten.
void ReportInterruption(int signal, const InstanceParameters& parameters,
                        const ConversionTally& tally, std::ostream& err) {
  const AbandonedWrite abandoned = AbandonWrite(parameters, tally);
  std::string line = "interrupted by " + InterruptWatcher::SignalName(signal);
  if (!abandoned.path.empty())
    line += "; " + Utf16ToUtf8(abandoned.path) + (abandoned.written ? " was written" : " was not written");
  Fail(err, line, kExitSignalBase + signal);
  err.flush();
}

}  // namespace

int RunConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
  if (const std::string problem = PathEncodingProblem(options); !problem.empty())
    return Fail(err, problem, kExitUsage);
  InstanceParameters parameters;
  if (!options.instanceFile.empty()) {
    try {
      parameters = ReadInstanceFile(options.instanceFile);
    } catch (const InstanceFileRefused& e) {
      return Fail(err, e.what(), kExitFailed);
    } catch (const InstanceFileError& e) {
      return Fail(err, e.what(), kExitUsage);
    }
  }
  for (const std::string& t : options.targets)
    parameters.targetItems.emplace_back(Utf8ToUtf16(t), u"");
  if (options.outputDirectory) parameters.outputDirectory = Utf8ToUtf16(*options.outputDirectory);
  if (options.overwrite) parameters.overwriteExistingFiles = true;
  if (options.noWeightPostfix) parameters.useWeightPostfix = false;
  if (const std::string problem = OutputDirectoryProblem(parameters); !problem.empty())
    return Fail(err, problem, kExitUsage);
  MakePathsAbsolute(parameters);
  if (const std::string problem = ConsoleLogProblem(options.consoleLog, parameters);
      !problem.empty())
    return Fail(err, problem, kExitUsage);

  // The module writes into the output directory but does not create it; a
  // user naming a new directory expects it to appear: the one the module
  // will see, after the blanks it trims.
  const std::string directory =
      options.outputDirectory
          ? options.outputDirectory->substr(LeadingBlanks(*options.outputDirectory))
          : "";
  if (!directory.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return Fail(err, directory + ": cannot create directory: " + ec.message(), kExitFailed);
  }

  HostConsole& console = HostConsole::Instance();
  if (!options.consoleLog.empty()) {
    try {
      console.OpenRawLog(options.consoleLog);
    } catch (const std::exception& e) {
      return Fail(err, options.consoleLog + ": " + e.what(), kExitUsage);
    }
  }
  // A reader of the output that goes away (`| head -1`) ends the run as an
  // interruption does instead of killing it in the middle of a write: the
  // signal would come to the writing thread, so it is ignored and the
  // failed write stands for it.
  std::signal(SIGPIPE, SIG_IGN);
  std::atomic<InterruptWatcher*> watching{nullptr};
  ProgressSink progress(parameters.targetItems.size(), out);
  HostConsole::TerminalSink previous = console.SetTerminalSink([&](std::string_view text) {
    errno = 0;
    progress.Write(text);
    if (out.fail() && errno == EPIPE)
      if (InterruptWatcher* watcher = watching.load()) watcher->Interrupt(SIGPIPE);
  });

  const std::string modulePath =
      options.modulePath.empty() ? DefaultModulePath() : options.modulePath;
  ConversionTally tally(parameters);
  GlobalRunResult result;
  {
    // Before the module is loaded: no thread is running yet, and every one
    // it starts inherits the blocked signals.
    InterruptWatcher watcher(
        [&](int signal) { ReportInterruption(signal, parameters, tally, err); });
    watching = &watcher;
    result = LoadAndRunGlobally(modulePath, parameters, &tally);
    watching = nullptr;
  }
  console.SetTerminalSink(previous);
  const std::string logError = console.CloseRawLog();
  int status = result.ExitStatus();
  if (!result.message.empty()) Fail(err, result.message, status);
  if (!logError.empty()) {
    // The conversion stands; the record of it does not.
    Fail(err,
         "warning: " + options.consoleLog + ": the console log could not be written: " + logError,
         status);
    if (status == kExitOk) status = kExitFailed;
  }
  // Last, so that a script finds it on the last line.
  if (result.Ran() && result.converted < result.targets)
    Fail(err,
         std::to_string(result.converted) + " of " + std::to_string(result.targets) +
             " targets converted",
         status);
  return status;
}

}  // namespace hostapp
