// The command line's conventions, parsed in-process: what each argument list
// selects, and which ones are usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapp/cli/CommandLine.h"

namespace hostapp {
namespace {

using Args = std::vector<std::string>;
using Action = CommandLine::Action;

std::string Joined(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  return text;
}

// Every value option is accepted as `--opt VALUE` and `--opt=VALUE`, before
// or after the positional arguments.
TEST(CommandLine, ValueOptionsTakeTheirValueSeparatedOrAttached) {
  struct Case {
    std::string command;
    std::string option;
    ConvertOptions convert;
    DescribeOptions describe;
  } cases[] = {
      {"convert", "--output-dir", {.targets = {"t.xisf"}, .outputDirectory = "a b"}, {}},
      {"convert", "--instance", {.targets = {"t.xisf"}, .instanceFile = "a b"}, {}},
      {"convert", "--console-log", {.targets = {"t.xisf"}, .consoleLog = "a b"}, {}},
      {"convert", "--module", {.targets = {"t.xisf"}, .modulePath = "a b"}, {}},
      {"describe", "--module", {}, {.modulePath = "a b"}},
  };
  for (const Case& c : cases) {
    const Args positional = c.convert.targets;
    Args separated = {c.command, c.option, "a b"}, attached = {c.command};
    separated.insert(separated.end(), positional.begin(), positional.end());
    attached.insert(attached.end(), positional.begin(), positional.end());
    attached.push_back(c.option + "=a b");
    for (const Args& args : {separated, attached}) {
      const CommandLine line = ParseCommandLine(args);
      ASSERT_EQ(line.action, Action::Run) << Joined(args) << ": " << line.text;
      EXPECT_EQ(line.command, c.command) << Joined(args);
      EXPECT_EQ(line.convert, c.convert) << Joined(args);
      EXPECT_EQ(line.describe, c.describe) << Joined(args);
    }
  }
}

// An argument list that runs `command` with these options.
struct RunCase {
  Args args;
  std::string command;
  SampleOptions sample;
  ConvertOptions convert;
  InspectOptions inspect;
};

void ExpectRuns(const RunCase& c) {
  const CommandLine line = ParseCommandLine(c.args);
  ASSERT_EQ(line.action, Action::Run) << Joined(c.args) << ": " << line.text;
  EXPECT_EQ(line.command, c.command) << Joined(c.args);
  EXPECT_EQ(line.sample, c.sample) << Joined(c.args);
  EXPECT_EQ(line.convert, c.convert) << Joined(c.args);
  EXPECT_EQ(line.inspect, c.inspect) << Joined(c.args);
}

TEST(CommandLine, CommandsSelectTheirOptions) {
  const RunCase cases[] = {
      {{"sample", "demo"}, "sample", {"demo"}, {}, {}},
      {{"convert"}, "convert", {}, {}, {}},
      {{"convert", "a.xisf", "--overwrite", "b.xisf", "--no-weight-postfix"}, "convert", {},
       {.targets = {"a.xisf", "b.xisf"}, .overwrite = true, .noWeightPostfix = true}, {}},
      // The conventional short forms.
      {{"convert", "-o", "out", "-f", "-q", "-r", "dir"}, "convert", {},
       {.targets = {"dir"}, .outputDirectory = "out", .overwrite = true, .recursive = true,
        .quiet = true},
       {}},
      {{"convert", "-fq", "a.xisf"}, "convert", {},
       {.targets = {"a.xisf"}, .overwrite = true, .quiet = true}, {}},
      {{"convert", "--recursive", "--quiet", "d"}, "convert", {},
       {.targets = {"d"}, .recursive = true, .quiet = true}, {}},
      // A repeated option keeps its last value.
      {{"convert", "--output-dir=a", "--output-dir", "b"}, "convert", {},
       {.outputDirectory = "b"}, {}},
      {{"inspect", "a.xnml", "b.xnml"}, "inspect", {}, {}, {.files = {"a.xnml", "b.xnml"}}},
      {{"inspect", "--json", "a.xnml"}, "inspect", {}, {}, {.files = {"a.xnml"}, .json = true}},
      // One command per run: a later command name is an argument.
      {{"convert", "x", "sample", "d"}, "convert", {}, {.targets = {"x", "sample", "d"}}, {}},
  };
  for (const RunCase& c : cases) ExpectRuns(c);
}

// After `--` everything is a positional argument, also what looks like an
// option.
TEST(CommandLine, DoubleDashEndsTheOptions) {
  const RunCase cases[] = {
      {{"sample", "--", "-demo"}, "sample", {"-demo"}, {}, {}},
      {{"convert", "--overwrite", "--", "--no-weight-postfix", "-t.xisf"}, "convert", {},
       {.targets = {"--no-weight-postfix", "-t.xisf"}, .overwrite = true}, {}},
      {{"convert", "a.xisf", "--", "b.xisf"}, "convert", {}, {.targets = {"a.xisf", "b.xisf"}}, {}},
      {{"convert", "a.xisf", "--module", "m.so", "b.xisf", "--", "-c.xisf", "--overwrite"},
       "convert", {},
       {.targets = {"a.xisf", "b.xisf", "-c.xisf", "--overwrite"}, .modulePath = "m.so"}, {}},
      {{"inspect", "--", "--json"}, "inspect", {}, {}, {.files = {"--json"}}},
      {{"inspect", "a.xnml", "--", "--json"}, "inspect", {}, {}, {.files = {"a.xnml", "--json"}}},
      // A value option takes the next argument, whatever it is.
      {{"convert", "a.xisf", "--output-dir", "--", "b.xisf"}, "convert", {},
       {.targets = {"a.xisf", "b.xisf"}, .outputDirectory = "--"}, {}},
  };
  for (const RunCase& c : cases) ExpectRuns(c);
}

// Every command has --help and -h; `help COMMAND` gives the same text.
TEST(CommandLine, HelpOnTheProgramAndEveryCommand) {
  struct Case {
    std::string command;
    std::vector<std::string> mentions;
  } cases[] = {
      {"",
       {"Usage: trvxnml [OPTIONS] [COMMAND]", "--version", "sample", "convert", "inspect",
        "describe", "Exit status"}},
      {"sample", {"Usage: trvxnml sample [OPTIONS] DIR"}},
      {"convert",
       {"Usage: trvxnml convert [OPTIONS] [TARGET...]", "--output-dir DIR", "--overwrite",
        "--no-weight-postfix", "--instance FILE", "--console-log FILE", "--module PATH",
        "targetItems", "Exit status"}},
      {"inspect", {"Usage: trvxnml inspect [OPTIONS] FILE...", "--json"}},
      {"describe", {"Usage: trvxnml describe [OPTIONS]", "--module PATH"}},
  };
  for (const Case& c : cases) {
    const Args prefix = c.command.empty() ? Args{} : Args{c.command};
    std::vector<Args> forms;
    for (const char* flag : {"--help", "-h"}) {
      forms.push_back(prefix);
      forms.back().push_back(flag);
    }
    forms.push_back(Args{"help"});
    if (!c.command.empty()) forms.back().push_back(c.command);
    // Help wins over the other arguments and options (and over a missing
    // required argument: `sample --help` has no DIR).
    if (c.command == "convert") forms.push_back(Args{"convert", "--overwrite", "x", "--help"});
    std::string first;
    for (const Args& args : forms) {
      const CommandLine line = ParseCommandLine(args);
      ASSERT_EQ(line.action, Action::Help) << Joined(args) << ": " << line.text;
      for (const std::string& m : c.mentions)
        EXPECT_NE(line.text.find(m), std::string::npos) << Joined(args) << ": " << m;
      if (first.empty()) first = line.text;
      EXPECT_EQ(line.text, first) << Joined(args);
    }
  }
}

TEST(CommandLine, VersionIsAProgramOption) {
  EXPECT_EQ(ParseCommandLine({"--version"}).action, Action::Version);
  EXPECT_EQ(ParseCommandLine({"-V"}).action, Action::Version);
  EXPECT_EQ(ParseCommandLine({"--version", "convert", "x"}).action, Action::Version);
  EXPECT_EQ(ParseCommandLine({"convert", "--version"}).action, Action::UsageError);
}

// Each mistake is a usage error whose one line names the culprit and points
// at the help of the command it belongs to.
TEST(CommandLine, UsageErrorsNameTheProblem) {
  struct Case {
    Args args;
    std::vector<std::string> mentions;
  } cases[] = {
      {{}, {"a command is required", "try 'trvxnml --help'"}},
      {{"frobnicate"}, {"unknown command 'frobnicate'"}},
      {{"--frob"}, {"--frob", "try 'trvxnml --help'"}},
      {{"convert", "--no-such-option", "x"}, {"--no-such-option", "try 'trvxnml convert --help'"}},
      {{"convert", "--output-dir"}, {"--output-dir", "DIR"}},
      {{"convert", "--overwrite=maybe"}, {"--overwrite"}},
      {{"describe", "--", "x"}, {"not expected: x"}},
      {{"sample"}, {"DIR is required", "try 'trvxnml sample --help'"}},
      {{"sample", "a", "b"}, {"not expected: b"}},
      {{"inspect"}, {"FILE is required"}},
      {{"inspect", "--json"}, {"FILE is required"}},
      {{"describe", "extra"}, {"not expected: extra", "try 'trvxnml describe --help'"}},
      {{"describe", "--module"}, {"--module"}},
      {{"help", "frobnicate"}, {"frobnicate"}},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    ASSERT_EQ(line.action, Action::UsageError) << Joined(c.args);
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    for (const std::string& m : c.mentions)
      EXPECT_NE(line.text.find(m), std::string::npos) << Joined(c.args) << ": " << line.text;
  }
}

// `--opt=` is an empty value: it never takes the next argument (which used
// to become the value, so that `--console-log=$LOG a.xisf b.xisf` with LOG
// empty appended the console text to a.xisf). An empty value of a path
// option names nothing and is a usage error in either form.
TEST(CommandLine, AnEmptyValueIsAUsageErrorAndTakesNoArgument) {
  const std::vector<Args> cases = {
      {"convert", "--console-log=", "a.xisf", "b.xisf"},
      {"convert", "--instance=", "a.xisf"},
      {"convert", "--module=", "a.xisf"},
      {"convert", "--output-dir=", "a.xisf"},
      {"convert", "a.xisf", "--output-dir="},
      {"describe", "--module="},
      {"convert", "--console-log", "", "a.xisf"},
      {"convert", "-o", "", "a.xisf"},
      {"describe", "--module", ""},
  };
  for (const Args& args : cases) {
    const CommandLine line = ParseCommandLine(args);
    ASSERT_EQ(line.action, Action::UsageError) << Joined(args) << " ran " << line.command;
    const std::string option = args[1] == "-o" || (args.size() > 2 && args[2] == "--output-dir=")
                                   ? "--output-dir"
                               : args[1].ends_with("=") ? args[1].substr(0, args[1].size() - 1)
                                                        : args[1];
    EXPECT_EQ(line.text, "option " + option + " needs a value, not an empty one; try 'trvxnml " +
                             args[0] + " --help'")
        << Joined(args);
  }
  // A value after "=" is the value, also one that begins with "=".
  ExpectRuns({{"convert", "--console-log==x", "a.xisf"}, "convert", {},
              {.targets = {"a.xisf"}, .consoleLog = "=x"}, {}});
  // After "--" it is a target like any other.
  ExpectRuns({{"convert", "--", "--output-dir="}, "convert", {},
              {.targets = {"--output-dir="}}, {}});
}

// An unknown option or command is named with the one most likely meant:
// a slip of a character or two, two letters swapped, or a name cut short.
TEST(CommandLine, TyposGetASuggestion) {
  const struct {
    Args args;
    std::string text;
  } cases[] = {
      {{"convert", "--outptu-dir", "x", "a.xisf"},
       "unknown option '--outptu-dir'; did you mean --output-dir?"},
      {{"convert", "--overwirte"}, "unknown option '--overwirte'; did you mean --overwrite?"},
      {{"convert", "--output=x"}, "unknown option '--output'; did you mean --output-dir?"},
      {{"convert", "--consolelog", "l"}, "unknown option '--consolelog'; did you mean --console-log?"},
      {{"inspect", "--jsn", "a.xnml"}, "unknown option '--jsn'; did you mean --json?"},
      {{"--verison"}, "unknown option '--verison'; did you mean --version?"},
      {{"convrt", "a.xisf"}, "unknown command 'convrt'; did you mean convert?"},
      {{"inspcet"}, "unknown command 'inspcet'; did you mean inspect?"},
      {{"hlep"}, "unknown command 'hlep'; did you mean help?"},
      // Nothing close: the help is named instead.
      {{"convert", "--frobnicate"}, "unknown option '--frobnicate'; try 'trvxnml convert --help'"},
      {{"frobnicate"}, "unknown command 'frobnicate'; try 'trvxnml --help'"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    ASSERT_EQ(line.action, Action::UsageError) << Joined(c.args);
    EXPECT_EQ(line.text, c.text) << Joined(c.args);
  }
  // A value is no option, whatever it looks like.
  ExpectRuns({{"convert", "--instance", "--outptu-dir", "a.xisf"}, "convert", {},
              {.targets = {"a.xisf"}, .instanceFile = "--outptu-dir"}, {}});
}

}  // namespace
}  // namespace hostapp
