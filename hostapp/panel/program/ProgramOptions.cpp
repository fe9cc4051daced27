/*
 * Turns the panel's arguments into ProgramOptions and holds the usage and help texts printed
 * around them. ParseProgramOptions reads the arguments once, left to right. It points each value
 * option's name at the string field it fills, then takes the value from after "=" or from the next
 * argument. --pixel-ratio fills a local string that PixelRatio turns into a number. Any problem
 * ends the parse with a one-line UsageError; the caller prints it and then kPanelUsage.
 */
#include "hostapp/panel/program/ProgramOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace hostapp::panel {

const char kPanelUsage[] =
    "usage: trvxnml panel [--script FILE] [--screenshot FILE.png] [--pixel-ratio R]\n"
    "                     [--settings FILE] [--console-log FILE] [--module PATH]\n";

const char kPanelHelp[] =
    "Opens the TRVXnml process's interface panel in a window; with --script, carries out\n"
    "the script offscreen and exits.\n"
    "\n"
    "Options (each also written as NAME=VALUE, --script=FILE for one):\n"
    "  --script FILE          run the script's actions offscreen, then exit\n"
    "  --screenshot FILE.png  save a picture of the tool window at the end\n"
    "  --pixel-ratio R        display pixel ratio (default 1)\n"
    "  --settings FILE        settings file (default ~/.config/trvxnml/settings.ini)\n"
    "  --console-log FILE     record the console text exactly as the module sent it\n"
    "  --module PATH          module library to load\n"
    "  -h, --help             show this text\n"
    "  -V, --version          show the program's and the module's versions\n"
    "\n"
    "Exit status: 0 every script action ran; 1 an action failed; 2 usage error, no display,\n"
    "or a module that cannot be loaded; 128 + N interrupted by signal N.\n"
    "The script language: man trvxnml-panel.\n";

namespace {

// strtod must use up the whole string without a range error. "1.5" gives 1.5. "2x" stops at 'x',
// and "1e400" sets ERANGE, so both are refused. "0", "-1", "inf", "nan" and "17" fall outside (0,
// 16].
double PixelRatio(const std::string& r) {
  char* end = nullptr;
  // strtod sets errno only when it fails, so a value left over from an earlier call would
  // otherwise refuse a good number.
  errno = 0;
  const double ratio = std::strtod(r.c_str(), &end);
  if (*end != '\0' || errno != 0 || !std::isfinite(ratio) || ratio <= 0 || ratio > 16)
    throw UsageError("--pixel-ratio needs a number above 0 and at most 16, not '" + r + "'");
  return ratio;
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args) {
  ProgramOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // --help and --version only set flags, and the parse goes on, so a bad argument later on still
    // throws. RunPanelMain tests help before version.
    if (a == "-h" || a == "--help") {
      o.help = true;
      continue;
    }
    if (a == "-V" || a == "--version") {
      o.version = true;
      continue;
    }
    // "--name=value" carries its value, even an empty one; "--name" takes the
    // next argument.
    const size_t equals = a.starts_with("--") ? a.find('=') : std::string::npos;
    // Only arguments that begin with "--" are split at "=". Without "=", substr(0, npos) keeps the
    // whole argument, so "-x=1" is reported as "unknown option -x=1".
    const std::string name = a.substr(0, equals);
    std::string* target = nullptr;
    if (name == "--script") target = &o.script;
    else if (name == "--screenshot") target = &o.screenshot;
    else if (name == "--settings") target = &o.settings;
    else if (name == "--console-log") target = &o.consoleLog;
    else if (name == "--module") target = &o.module;
    // A repeated option overwrites its earlier value, and the last one wins; each --pixel-ratio is
    // checked as it comes.
    std::string ratio;
    if (name == "--pixel-ratio") target = &ratio;
    // "foo" gives "unexpected argument 'foo'"; "--bogus=1" gives "unknown option --bogus", naming
    // only the part before "=".
    if (target == nullptr)
      throw UsageError(a.empty() || a[0] != '-' ? "unexpected argument '" + a + "'"
                                                : "unknown option " + name);
    if (equals != std::string::npos) {
      *target = a.substr(equals + 1);
    } else {
      // The next argument is taken whatever it looks like: "--script --help" sets script to
      // "--help".
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      *target = args[++i];
    }
    // This one check covers both "--opt=" and "--opt ''".
    if (target->empty()) throw UsageError(name + " needs a value, not an empty one");
    // Comparing addresses is how the pixel-ratio case is told apart; the other options need no
    // conversion.
    if (target == &ratio) o.pixelRatio = PixelRatio(ratio);
  }
  return o;
}

}  // namespace hostapp::panel
