// `trvxnml convert`: builds the TRVXnml instance parameters from an instance
// file, the targets and the flags, shows the module's console with a
// progress count, and hands the run to LoadAndRunPrepared.
#ifndef TRVX_HOSTAPP_CLI_CONVERTCOMMAND_H
#define TRVX_HOSTAPP_CLI_CONVERTCOMMAND_H

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hostapp {

// Every member has an initializer, so that designated initializers may leave
// any of them out.
struct ConvertOptions {
  std::vector<std::string> targets{};            // appended after the instance file's rows
  std::optional<std::string> outputDirectory{};  // overrides the instance file's
  bool overwrite = false;                        // true overrides the instance file's
  bool noWeightPostfix = false;                  // true overrides the instance file's
  std::string instanceFile{};                    // empty: start from the defaults
  std::string consoleLog{};                      // empty: no raw console log
  std::string modulePath{};                      // empty: DefaultModulePath()
  bool recursive = false;  // a folder TARGET brings its subfolders' images too
  bool quiet = false;      // the module's plain lines and the progress bar stay unshown

  bool operator==(const ConvertOptions&) const = default;
};

// A target or output directory that is not valid UTF-8 is a usage error
// (ConvertArguments.h). Relative paths (targets, output directory, explicit
// output paths) are made absolute against the working directory before they
// reach the module; a named output directory is created. Returns
// GlobalRunResult::ExitStatus(), or kExitUsage for an unusable instance file
// or console log, kExitFailed for an instance file refused unread
// (InstanceFileRefused) or an output directory that cannot be created. The
// console log is appended to; a log that is one of the targets is a usage
// error, and one that cannot be written all the way gives a warning and
// turns a success into kExitFailed. When the execution ran and not every
// target produced its file, the last line on `err` is "trvxnml: N of M
// targets converted".
// SIGINT, SIGTERM or SIGHUP while the module is loaded or runs end the
// process (InterruptWatcher.h) with status 128 + the signal's number after
// removing what the output being written left (InterruptedWrite.h) and
// writing "trvxnml: interrupted by SIGINT; PATH was not written" on `err`
// ("... PATH was written" when its rename came first, "trvxnml: interrupted
// by SIGINT" when no write was under way); a signal ignored at the start
// stays ignored. SIGPIPE is ignored: a write to `out` failing with EPIPE (its
// reader went away) ends the process the same way, as "interrupted by
// SIGPIPE", status 141. REQUIRES for that: no other thread is running.
int RunConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
