#include "hostapp/cli/CommandLine.h"

#include <algorithm>

#include <CLI/CLI.hpp>

namespace hostapp {

namespace {

constexpr char kExitStatuses[] =
    "Exit status: 0 success; 1 the command failed or the module refused the run;\n"
    "2 usage error, unusable instance file, or a module that cannot be loaded;\n"
    "3 convert ran to its end but one or more targets produced no file\n"
    "  (the last line on stderr is then \"trvxnml: N of M targets converted\");\n"
    "128+N convert was interrupted by signal N (\"trvxnml: interrupted by SIG...\").";

constexpr char kInstanceFile[] =
    "An instance file is a JSON object with any of the fields\n"
    "  {\"targetItems\": [[\"targetPath\", \"outputXnmlPath\"], ...],\n"
    "   \"outputDirectory\": \"DIR\", \"overwriteExistingFiles\": false,\n"
    "   \"useWeightPostfix\": true}\n"
    "TARGETs are appended after its rows; the options override its values.";

// Options of commands that take one value keep the last one given.
CLI::Option* Value(CLI::App& command, const std::string& name, std::string& value,
                   const std::string& type, const std::string& description) {
  return command.add_option(name, value, description)->type_name(type)->take_last();
}

// A command inherits the program's formatter; its footer is its own.
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description) {
  CLI::App* command = app.add_subcommand(name, description);
  command->set_help_flag("-h,--help", "show this help and exit");
  command->group("Commands");
  command->footer("");
  return command;
}

void DefineSample(CLI::App& app, SampleOptions& o) {
  CLI::App* c = AddCommand(app, "sample",
                           "write a small demo set of xnml_*.xisf images into DIR and list it");
  c->add_option("DIR", o.directory, "directory for the demo set (created if missing)")
      ->type_name("")
      ->required();
  c->footer("Exit status: 0 success; 1 the set cannot be written; 2 usage error.");
}

void DefineConvert(CLI::App& app, ConvertOptions& o) {
  CLI::App* c = AddCommand(app, "convert", "convert xnml_*.xisf images into .xnml files");
  c->add_option("TARGET", o.targets, "xnml_*.xisf image to convert")->type_name("");
  c->add_option_function<std::string>(
       "--output-dir", [&o](const std::string& dir) { o.outputDirectory = dir; },
       "directory for generated output names (default: each target's own)")
      ->type_name("DIR")
      ->take_last();
  c->add_flag("--overwrite", o.overwrite,
              "replace existing output files instead of adding _1, _2, ...");
  c->add_flag("--no-weight-postfix", o.noWeightPostfix,
              "leave the TRVWSTR postfix out of generated names");
  Value(*c, "--instance", o.instanceFile, "FILE", "start from an instance file (JSON)");
  Value(*c, "--console-log", o.consoleLog, "FILE",
        "record the console text exactly as the module sent it (appended)");
  Value(*c, "--module", o.modulePath, "PATH", "module library to load");
  c->footer(std::string(kInstanceFile) + "\n" + kExitStatuses);
}

void DefineInspect(CLI::App& app, InspectOptions& o) {
  CLI::App* c = AddCommand(app, "inspect", "verify .xnml files and summarise their matrices");
  c->add_option("FILE", o.files, ".xnml file to inspect")->type_name("")->required();
  c->add_flag("--json", o.json, "print one JSON object per file and line");
  c->footer(
      "Exit status: 0 every file is sound; 1 a file is damaged or unreadable; 2 usage error.");
}

void DefineDescribe(CLI::App& app, DescribeOptions& o) {
  CLI::App* c = AddCommand(app, "describe", "show what the module library defines");
  Value(*c, "--module", o.modulePath, "PATH", "module library to load");
  c->footer("Exit status: 0 success; 2 usage error or a module that cannot be loaded.");
}

// The panel program reads its own options: everything after `panel` is
// passed on as it is.
void DefinePanel(CLI::App& app) {
  CLI::App* c = AddCommand(app, "panel", "open the process's interface panel in a window");
  c->allow_extras();
  c->footer(kPanelUsage);
}

// CLI11 2.1.2 gives up on a command at "--" once its list argument holds a
// value, so `convert a.xisf -- b.xisf` would call b.xisf unexpected. Moving
// the command's arguments that stand before "--" to just after it keeps the
// meaning and avoids the fault. A value option's value is never moved; like
// CLI11 (and getopt), it takes the next argument, "--" included.
std::vector<std::string> ArgumentsAfterDoubleDash(const CLI::App& command,
                                                  const std::vector<std::string>& args,
                                                  size_t commandIndex) {
  std::vector<std::string> options, arguments;
  for (size_t i = commandIndex + 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      std::vector<std::string> result(args.begin(), args.begin() + long(commandIndex) + 1);
      result.insert(result.end(), options.begin(), options.end());
      result.push_back("--");
      result.insert(result.end(), arguments.begin(), arguments.end());
      result.insert(result.end(), args.begin() + long(i) + 1, args.end());
      return result;
    }
    if (a.size() > 1 && a[0] == '-') {
      options.push_back(a);
      const CLI::Option* option =
          a.find('=') == std::string::npos ? command.get_option_no_throw(a) : nullptr;
      if (option != nullptr && option->get_type_size() != 0 && i + 1 < args.size())
        options.push_back(args[++i]);
    } else {
      arguments.push_back(a);
    }
  }
  return args;
}

// The deepest command the parser had reached, for pointing at its help.
std::string HelpHint(const CLI::App& app) {
  std::string name = "trvxnml";
  for (const CLI::App* c = &app; !c->get_subcommands().empty();) {
    c = c->get_subcommands().front();
    name += " " + c->get_name();
  }
  return "; try '" + name + " --help'";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  CLI::App app(
      "Converts TRV xnml_*.xisf images into Local Normalization .xnml files with the TRVXnml "
      "module.",
      "trvxnml");
  app.set_help_flag("-h,--help", "show this help and exit");
  const auto formatter = app.get_formatter();
  formatter->column_width(26);
  formatter->label("SUBCOMMAND", "COMMAND");
  formatter->label("Positionals", "Arguments");
  formatter->label("REQUIRED", "(required)");
  bool version = false;
  app.add_flag("--version", version, "show the program's and the module's versions and exit");
  app.require_subcommand(0, 1);
  app.footer(std::string("Run 'trvxnml COMMAND --help' for a command's options.\n") +
             kExitStatuses);

  DefineSample(app, line.sample);
  DefineConvert(app, line.convert);
  DefineInspect(app, line.inspect);
  DefineDescribe(app, line.describe);
  DefinePanel(app);
  DefineViewOptions(*AddCommand(app, "view", "show .xnml files as pictures, or write them"),
                    line.view);
  std::vector<std::string> commands;
  for (const CLI::App* c : app.get_subcommands({})) commands.push_back(c->get_name());

  std::string topic;
  CLI::App* help = AddCommand(app, "help", "show the help of COMMAND, or this help");
  help->add_option("COMMAND", topic, "the command")
      ->type_name("")
      ->check(CLI::IsMember(commands).description(""));

  // The command is the first argument that is not a program option.
  const auto command = std::find_if(arguments.begin(), arguments.end(), [](const std::string& a) {
    return a.size() < 2 || a[0] != '-';
  });
  std::vector<std::string> args = arguments;
  if (command != arguments.end() && *command != "--") {
    if (*command != "help" &&
        std::find(commands.begin(), commands.end(), *command) == commands.end()) {
      // CLI11 would call it an unexpected argument.
      line.text = "unknown command '" + *command + "'" + HelpHint(app);
      return line;
    }
    args = ArgumentsAfterDoubleDash(*app.get_subcommand(*command), arguments,
                                    size_t(command - arguments.begin()));
  }

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    line.action = CommandLine::Action::Help;
    line.text = app.help();
    return line;
  } catch (const CLI::ParseError& e) {
    line.text = e.what() + HelpHint(app);
    return line;
  }

  if (version) {
    line.action = CommandLine::Action::Version;
    return line;
  }
  if (app.get_subcommands().empty()) {
    line.text = "a command is required (" + CLI::detail::join(commands, ", ") + ")" + HelpHint(app);
    return line;
  }
  const CLI::App* chosen = app.get_subcommands().front();
  if (chosen == help) {
    line.action = CommandLine::Action::Help;
    // app.help() would describe the selected command, which is `help` itself.
    line.text = topic.empty() ? formatter->make_help(&app, "trvxnml", CLI::AppFormatMode::Normal)
                              : app.get_subcommand(topic)->help("trvxnml");
    return line;
  }
  line.action = CommandLine::Action::Run;
  line.command = chosen->get_name();
  if (line.command == "panel") line.panel.arguments = chosen->remaining();
  return line;
}

}  // namespace hostapp
