#include "hostapp/cli/ConvertCommand.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "hostapp/base/TextCodec.h"
#include "hostapp/cli/ConvertArguments.h"
#include "hostapp/cli/ConvertDisplay.h"
#include "hostapp/cli/ConvertSummary.h"
#include "hostapp/cli/ExitStatus.h"
#include "hostapp/cli/InterruptWatcher.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/trvxnml/ConsoleLog.h"
#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/DefaultModule.h"
#include "hostapp/trvxnml/FolderTargets.h"
#include "hostapp/trvxnml/GlobalRun.h"
#include "hostapp/trvxnml/InstanceFile.h"
#include "hostapp/trvxnml/InstanceParameters.h"
#include "hostapp/trvxnml/InterruptedWrite.h"
#include "hostapp/trvxnml/RunCheck.h"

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

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// The rows the TARGET arguments give: a file as it is named, a folder as
// its xnml_* images in the list's order, in the place of the folder.
void AddTargets(const ConvertOptions& options, InstanceParameters& parameters, std::ostream& err) {
  for (const std::string& target : options.targets) {
    if (!IsDirectory(target)) {
      parameters.targetItems.emplace_back(Utf8ToUtf16(target), u"");
      continue;
    }
    const std::vector<std::string> found = FolderTargets(target, options.recursive);
    if (found.empty())
      Fail(err,
           target + ": no xnml_* images in this folder" +
               (options.recursive ? " or its subfolders" : " (-r searches its subfolders)"),
           kExitOk);
    for (const std::string& path : found) parameters.targetItems.emplace_back(Utf8ToUtf16(path), u"");
  }
}

size_t TerminalColumns() {
  winsize size{};
  return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

// The outputs the module named itself, which a taken name moves on to a
// suffix (an explicit output path is written as it is).
std::vector<std::string> GeneratedOutputs(const ConversionTally& tally, bool finished,
                                          const InstanceParameters& parameters) {
  std::vector<std::string> outputs;
  if (parameters.overwriteExistingFiles) return outputs;
  for (const ConversionTally::Output& output : tally.Outputs(finished))
    if (parameters.targetItems[output.row].second.empty())
      outputs.push_back(Utf16ToUtf8(output.path));
  return outputs;
}

uint64_t FileBytes(const std::vector<ConversionTally::Output>& outputs) {
  uint64_t bytes = 0;
  for (const ConversionTally::Output& output : outputs) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(Utf16ToUtf8(output.path), ec);
    if (!ec) bytes += size;
  }
  return bytes;
}

// On the watcher's thread while the execution may still run: undoes the
// reservation of the output being written and says what was left unwritten.
void ReportInterruption(int signal, const InstanceParameters& parameters,
                        const ConversionTally& tally, ConvertDisplay& display) {
  display.Interrupt(
      InterruptionLine(InterruptWatcher::SignalName(signal), AbandonWrite(parameters, tally)));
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
  AddTargets(options, parameters, err);
  if (options.outputDirectory) parameters.outputDirectory = Utf8ToUtf16(*options.outputDirectory);
  if (options.overwrite) parameters.overwriteExistingFiles = true;
  if (options.noWeightPostfix) parameters.useWeightPostfix = false;
  if (const std::string problem = OutputDirectoryProblem(parameters); !problem.empty())
    return Fail(err, problem, kExitUsage);

  // Paths as the user named them, for the messages; made absolute after.
  PreparedRun run = PrepareRun(parameters, {options.instanceFile, options.consoleLog});
  if (!run.refusal.empty()) return Fail(err, run.refusal, kExitUsage);
  for (const SkippedRow& row : run.skipped) Fail(err, row.Line(), kExitOk);
  std::vector<ConvertDisplay::Target> shown;
  for (size_t i = 0; i < run.runnable.targetItems.size(); ++i)
    shown.push_back({Utf16ToUtf8(run.runnable.targetItems[i].first), run.sizes[i]});
  MakePathsAbsolute(run.runnable);

  HostConsole& console = HostConsole::Instance();
  if (!options.consoleLog.empty()) {
    try {
      OpenConsoleLog(options.consoleLog);
    } catch (const ConsoleLogError& e) {
      return Fail(err, e.what(), kExitUsage);
    }
  }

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
    if (ec) {
      console.CloseRawLog();
      return Fail(err, directory + ": cannot create directory: " + ec.message(), kExitFailed);
    }
  }

  const bool terminal = isatty(STDERR_FILENO) != 0;
  ConvertDisplay display(out, err, std::move(shown),
                         {.quiet = options.quiet, .bar = terminal, .columns = &TerminalColumns});
  // A reader of the output that goes away (`| head -1`) ends the run as an
  // interruption does instead of killing it in the middle of a write: the
  // signal would come to the writing thread, so it is ignored and the
  // failed write stands for it.
  std::signal(SIGPIPE, SIG_IGN);
  std::atomic<InterruptWatcher*> watching{nullptr};
  // Also when quiet: the display counts the targets from the plain lines.
  HostConsole::TerminalSink previous =
      console.SetTerminalSink([&, plain = display.PlainSink()](std::string_view text) {
        errno = 0;
        plain(text);
        if (out.fail() && errno == EPIPE)
          if (InterruptWatcher* watcher = watching.load()) watcher->Interrupt(SIGPIPE);
      });
  HostConsole::TerminalSink previousError =
      console.SetErrorSink(display.ErrorSink(), HostConsole::ColorWantedOn(stderr));

  const std::string modulePath =
      options.modulePath.empty() ? DefaultModulePath() : options.modulePath;
  ConversionTally tally(run.runnable);
  GlobalRunResult result;
  {
    // Before the module is loaded and the display's thread starts: no
    // thread is running yet, and every one started later inherits the
    // blocked signals.
    InterruptWatcher watcher(
        [&](int signal) { ReportInterruption(signal, run.runnable, tally, display); });
    watching = &watcher;
    display.Start();
    result = LoadAndRunPrepared(modulePath, run, &tally);
    display.Finish();
    watching = nullptr;
  }
  console.SetErrorSink(previousError, false);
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
  if (!result.Ran()) return status;
  // A note, not an error: quiet leaves it out.
  const std::string note =
      options.quiet ? "" : SuffixNote(GeneratedOutputs(tally, result.Succeeded(), run.runnable));
  if (!note.empty()) Fail(err, note, status);
  // Last, so that a script finds it on the last line.
  if (result.converted < result.targets)
    Fail(err,
         std::to_string(result.converted) + " of " + std::to_string(result.targets) +
             " targets converted",
         status);
  else if (terminal && result.Succeeded())
    Fail(err,
         SummaryLine(result.converted, result.targets, display.Elapsed(), display.BytesRead(),
                     FileBytes(tally.Outputs(result.Succeeded()))),
         status);
  return status;
}

}  // namespace hostapp
