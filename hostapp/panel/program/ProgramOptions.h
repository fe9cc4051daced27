// The options of `trvxnml-panel` (`trvxnml panel` passes its arguments on):
// each value option as `--opt VALUE` or `--opt=VALUE`, plus --help (-h) and
// --version (-V). A value is never empty: `--opt=` and `--opt ""` are usage
// errors, and `--opt=` never takes the next argument.
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_PROGRAMOPTIONS_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_PROGRAMOPTIONS_H

#include <stdexcept>
#include <string>
#include <vector>

namespace hostapp::panel {

struct ProgramOptions {
  std::string script, screenshot, settings, consoleLog, module;
  double pixelRatio = 1.0;
  bool help = false;
  bool version = false;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The usage text that follows a usage error, and --help's first lines.
extern const char kPanelUsage[];
// --help: the usage, every option and the exit statuses.
extern const char kPanelHelp[];

// `args` are the arguments after the program name. Throws UsageError with
// one line ("unknown option --bogus", "--script needs a value").
ProgramOptions ParseProgramOptions(const std::vector<std::string>& args);

}  // namespace hostapp::panel

#endif
