#include "hostapp/cli/CommandLine.h"

#include <algorithm>

#include <CLI/CLI.hpp>

#include "hostapp/cli/ClosestName.h"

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
  c->add_option("TARGET", o.targets,
                "xnml_*.xisf image to convert, or a folder: its xnml_* images")
      ->type_name("");
  c->add_option_function<std::string>(
       "-o,--output-dir", [&o](const std::string& dir) { o.outputDirectory = dir; },
       "directory for generated output names (default: each target's own)")
      ->type_name("DIR")
      ->take_last();
  c->add_flag("-f,--overwrite", o.overwrite,
              "replace existing output files instead of adding _1, _2, ...");
  c->add_flag("--no-weight-postfix", o.noWeightPostfix,
              "leave the TRVWSTR postfix out of generated names");
  c->add_flag("-r,--recursive", o.recursive, "take the images of a folder's subfolders too");
  c->add_flag("-q,--quiet", o.quiet, "show only errors and the summary");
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
  c->footer("Its options are the panel program's own: trvxnml panel --help, or trvxnml-panel(1).");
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

std::vector<std::string> LongNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options())
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  return names;
}

// "unknown option '--outptu-dir'; did you mean --output-dir?" for the first
// long option in args[begin, end) that `app` does not know, else empty. The
// value of a value option is skipped; "--" ends the options.
std::string UnknownOption(const CLI::App& app, const std::string& path,
                          const std::vector<std::string>& args, size_t begin, size_t end) {
  const std::vector<std::string> known = LongNames(app);
  for (size_t i = begin; i < end; ++i) {
    const std::string& a = args[i];
    if (a == "--") break;
    if (!a.starts_with("--")) continue;
    const std::string name = a.substr(0, a.find('='));
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option == nullptr) {
      const std::string closest = ClosestName(name, known);
      return "unknown option '" + name + "'" +
             (closest.empty() ? "; try '" + path + " --help'" : "; did you mean " + closest + "?");
    }
    if (name.size() == a.size() && option->get_type_size() != 0) ++i;
  }
  return std::string();
}

// "--opt=" is the option with an empty value: CLI11 2.1.2 would take the
// next argument as the value instead. Split, it is what `--opt ""` is.
std::vector<std::string> EmptyValuesApart(const CLI::App& command,
                                          const std::vector<std::string>& args) {
  std::vector<std::string> result;
  bool options = true;
  for (const std::string& a : args) {
    if (a == "--") options = false;
    const CLI::Option* option =
        options && a.starts_with("--") && a.ends_with("=")
            ? command.get_option_no_throw(a.substr(0, a.size() - 1))
            : nullptr;
    if (option != nullptr && option->get_type_size() != 0) {
      result.push_back(a.substr(0, a.size() - 1));
      result.push_back("");
    } else {
      result.push_back(a);
    }
  }
  return result;
}

// A path option given an empty value names nothing: the user's variable was
// empty or the name was lost, and the run must not guess.
std::string EmptyValue(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_type_size() == 0 || option->get_lnames().empty() || option->count() == 0)
      continue;
    if (option->results().back().empty())
      return "option --" + option->get_lnames().front() + " needs a value, not an empty one";
  }
  return std::string();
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
  app.add_flag("-V,--version", version, "show the program's and the module's versions and exit");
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
  const size_t commandIndex = size_t(
      std::find_if(arguments.begin(), arguments.end(),
                   [](const std::string& a) { return a.size() < 2 || a[0] != '-'; }) -
      arguments.begin());
  const bool hasCommand = commandIndex < arguments.size() && arguments[commandIndex] != "--";
  if (std::string unknown = UnknownOption(app, "trvxnml", arguments, 0, commandIndex);
      !unknown.empty()) {
    line.text = unknown;
    return line;
  }
  std::vector<std::string> args = arguments;
  if (hasCommand) {
    const std::string& name = arguments[commandIndex];
    if (name != "help" && std::find(commands.begin(), commands.end(), name) == commands.end()) {
      // CLI11 would call it an unexpected argument.
      std::vector<std::string> known = commands;
      known.push_back("help");
      const std::string closest = ClosestName(name, known);
      line.text = "unknown command '" + name + "'" +
                  (closest.empty() ? HelpHint(app) : "; did you mean " + closest + "?");
      return line;
    }
    CLI::App& command = name == "help" ? *help : *app.get_subcommand(name);
    if (name == "panel") {
      // The panel program reads its own options: everything after `panel`
      // reaches it as it is, "--", "--opt=value" and its --help included.
      line.panel.arguments.assign(arguments.begin() + long(commandIndex) + 1, arguments.end());
      args.resize(commandIndex + 1);
    } else {
      if (std::string unknown = UnknownOption(command, "trvxnml " + name, arguments,
                                              commandIndex + 1, arguments.size());
          !unknown.empty()) {
        line.text = unknown;
        return line;
      }
      args = EmptyValuesApart(command, arguments);
      args = ArgumentsAfterDoubleDash(command, args, commandIndex);
    }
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
  if (std::string empty = EmptyValue(*chosen); !empty.empty()) {
    line.text = empty + HelpHint(app);
    return line;
  }
  line.action = CommandLine::Action::Run;
  line.command = chosen->get_name();
  return line;
}

}  // namespace hostapp
