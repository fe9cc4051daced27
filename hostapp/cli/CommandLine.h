// The command line of `trvxnml`: which command to run with which options, or
// the help, the version, or what is wrong with the arguments. Parsing only:
// nothing is read, loaded or written here.
//
// Conventions: `--help`/`-h` on the program and on every command,
// `trvxnml help [COMMAND]`, `--version`/`-V`; `--opt VALUE` and
// `--opt=VALUE`, where `--opt=` is an empty value and never takes the next
// argument; an empty value of a path option is a usage error; `--` ends the
// options; a repeated option keeps its last value. An unknown option or
// command is named with the likeliest meant one ("did you mean ...?").
// `panel` hands everything after it to the panel program as it is.
#ifndef TRVX_HOSTAPP_CLI_COMMANDLINE_H
#define TRVX_HOSTAPP_CLI_COMMANDLINE_H

#include <string>
#include <vector>

#include "hostapp/cli/ConvertCommand.h"
#include "hostapp/cli/DescribeCommand.h"
#include "hostapp/cli/InspectCommand.h"
#include "hostapp/cli/PanelCommand.h"
#include "hostapp/cli/SampleCommand.h"
#include "hostapp/cli/ViewCommand.h"

namespace hostapp {

struct CommandLine {
  enum class Action {
    Run,         // run `command` with its options below
    Help,        // print `text` on stdout, succeed
    Version,     // print the versions
    UsageError,  // `text` says what is wrong (one line, no "trvxnml: ")
  };
  Action action = Action::UsageError;
  std::string command;  // Run: "sample", "convert", "inspect", "describe", "panel" or "view"
  std::string text;

  // The options of the chosen command; the others keep their defaults.
  SampleOptions sample;
  ConvertOptions convert;
  InspectOptions inspect;
  DescribeOptions describe;
  PanelArguments panel;
  ViewOptions view;
};

// `arguments` are argv without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace hostapp

#endif
