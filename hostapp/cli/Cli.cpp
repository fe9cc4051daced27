/*
 * Dispatches the trvxnml command line on its first argument to one of the Run* subcommand
 * functions, passing each the remaining arguments and both streams and returning that function's
 * exit status. The usage text goes to `out` with status 0 when help is asked for, and to `err`
 * with status 2 when no command or an unknown one is given.
 */
#include <string>

#include "hostapp/cli/Commands.h"

namespace hostapp {

namespace {

// Printed as it stands: the descriptions are padded by hand into one column, so a new line must
// keep that padding.
const char kUsage[] =
    "usage: trvxnml COMMAND [ARGUMENTS]\n"
    "  sample DIR                   write a demo set of xnml_*.xisf images into DIR\n"
    "  convert [OPTIONS] TARGET...  convert xnml_*.xisf images into .xnml files\n"
    "      --output-dir DIR         directory for generated output names\n"
    "      --overwrite              replace existing output files\n"
    "      --no-weight-postfix      leave the weight postfix out of generated names\n"
    "      --instance FILE.json     start from an instance file\n"
    "      --console-log FILE       record the console text as the module sent it\n"
    "      --module PATH            module library to load\n"
    "  inspect FILE.xnml...         verify .xnml files and summarise their matrices\n"
    "  describe [--module PATH]     show what the module library defines\n"
    "  panel [OPTIONS]              open the process interface in a window\n"
    "      --script FILE            run the script's actions offscreen, then exit\n"
    "      --screenshot FILE.png    save a picture of the tool window at the end\n"
    "      --pixel-ratio R          display pixel ratio (default 1)\n"
    "      --settings FILE          settings file (default: the user's configuration)\n"
    "      --console-log FILE       record the console text as the module sent it\n"
    "      --module PATH            module library to load\n";

}  // namespace

int RunTrvxnml(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // argv[0] is the program name, so fewer than two entries means no command was given.
  if (argc < 2) {
    err << kUsage;
    return kExitUsage;
  }
  std::string command = argv[1];
  // The range skips the program name and the command; with argc 2 the arguments are empty.
  Arguments args(argv + 2, argv + argc);
  if (command == "sample") return RunSample(args, out, err);
  if (command == "convert") return RunConvert(args, out, err);
  if (command == "inspect") return RunInspect(args, out, err);
  if (command == "describe") return RunDescribe(args, out, err);
  if (command == "panel") return RunPanel(args, out, err);
  // Help succeeds with the usage on `out`, not on `err`.
  if (command == "help" || command == "--help" || command == "-h") {
    out << kUsage;
    return kExitOk;
  }
  err << "trvxnml: unknown command '" << command << "'\n" << kUsage;
  return kExitUsage;
}

}  // namespace hostapp
