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

ConvertOptions Convert(std::vector<std::string> targets) {
  ConvertOptions o;
  o.targets = std::move(targets);
  return o;
}

// Every value option is accepted as `--opt VALUE` and `--opt=VALUE`, before
// or after the positional arguments.
TEST(CommandLine, ValueOptionsTakeTheirValueSeparatedOrAttached) {
  struct Case {
    std::string option;
    std::string command;
    ConvertOptions convert;
    DescribeOptions describe;
  } cases[] = {
      {"--output-dir", "convert", [] { auto o = Convert({"t.xisf"}); o.outputDirectory = "out dir"; return o; }(), {}},
      {"--instance", "convert", [] { auto o = Convert({"t.xisf"}); o.instanceFile = "out dir"; return o; }(), {}},
      {"--console-log", "convert", [] { auto o = Convert({"t.xisf"}); o.consoleLog = "out dir"; return o; }(), {}},
      {"--module", "convert", [] { auto o = Convert({"t.xisf"}); o.modulePath = "out dir"; return o; }(), {}},
      {"--module", "describe", {}, DescribeOptions{"out dir"}},
  };
  for (const Case& c : cases) {
    const bool convert = c.command == "convert";
    const Args positional = convert ? Args{"t.xisf"} : Args{};
    const Args forms[] = {
        [&] { Args a{c.command, c.option, "out dir"}; a.insert(a.end(), positional.begin(), positional.end()); return a; }(),
        [&] { Args a{c.command}; a.insert(a.end(), positional.begin(), positional.end()); a.push_back(c.option + "=out dir"); return a; }(),
    };
    for (const Args& args : forms) {
      const CommandLine line = ParseCommandLine(args);
      ASSERT_EQ(line.action, Action::Run) << Joined(args) << ": " << line.text;
      EXPECT_EQ(line.command, c.command) << Joined(args);
      if (convert) EXPECT_EQ(line.convert, c.convert) << Joined(args);
      else EXPECT_EQ(line.describe, c.describe) << Joined(args);
    }
  }
}

TEST(CommandLine, CommandsSelectTheirOptions) {
  struct Case {
    Args args;
    std::string command;
    SampleOptions sample;
    ConvertOptions convert;
    InspectOptions inspect;
  } cases[] = {
      {{"sample", "demo"}, "sample", {"demo"}, {}, {}},
      {{"convert"}, "convert", {}, {}, {}},
      {{"convert", "a.xisf", "--overwrite", "b.xisf", "--no-weight-postfix"},
       "convert", {}, [] { auto o = Convert({"a.xisf", "b.xisf"}); o.overwrite = o.noWeightPostfix = true; return o; }(), {}},
      // An empty output directory is a value: each target's own directory,
      // overriding an instance file's.
      {{"convert", "--output-dir", "", "a.xisf"}, "convert", {},
       [] { auto o = Convert({"a.xisf"}); o.outputDirectory = ""; return o; }(), {}},
      // A repeated option keeps its last value.
      {{"convert", "--output-dir=a", "--output-dir", "b"}, "convert", {},
       [] { auto o = Convert({}); o.outputDirectory = "b"; return o; }(), {}},
      {{"inspect", "a.xnml", "b.xnml"}, "inspect", {}, {}, InspectOptions{{"a.xnml", "b.xnml"}, false}},
      {{"inspect", "--json", "a.xnml"}, "inspect", {}, {}, InspectOptions{{"a.xnml"}, true}},
      // One command per run: a later command name is an argument.
      {{"convert", "x", "sample", "d"}, "convert", {}, Convert({"x", "sample", "d"}), {}},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    ASSERT_EQ(line.action, Action::Run) << Joined(c.args) << ": " << line.text;
    EXPECT_EQ(line.command, c.command) << Joined(c.args);
    EXPECT_EQ(line.sample, c.sample) << Joined(c.args);
    EXPECT_EQ(line.convert, c.convert) << Joined(c.args);
    EXPECT_EQ(line.inspect, c.inspect) << Joined(c.args);
  }
}

// After `--` everything is a positional argument, also what looks like an
// option.
TEST(CommandLine, DoubleDashEndsTheOptions) {
  struct Case {
    Args args;
    SampleOptions sample;
    ConvertOptions convert;
    InspectOptions inspect;
  } cases[] = {
      {{"sample", "--", "-demo"}, {"-demo"}, {}, {}},
      {{"convert", "--overwrite", "--", "--no-weight-postfix", "-t.xisf"}, {},
       [] { auto o = Convert({"--no-weight-postfix", "-t.xisf"}); o.overwrite = true; return o; }(), {}},
      {{"convert", "a.xisf", "--", "b.xisf"}, {}, Convert({"a.xisf", "b.xisf"}), {}},
      {{"convert", "a.xisf", "--module", "m.so", "b.xisf", "--", "-c.xisf", "--overwrite"}, {},
       [] { auto o = Convert({"a.xisf", "b.xisf", "-c.xisf", "--overwrite"}); o.modulePath = "m.so"; return o; }(), {}},
      {{"inspect", "a.xnml", "--", "--json"}, {}, {}, InspectOptions{{"a.xnml", "--json"}, false}},
      // A value option takes the next argument, whatever it is.
      {{"convert", "a.xisf", "--output-dir", "--", "b.xisf"}, {},
       [] { auto o = Convert({"a.xisf", "b.xisf"}); o.outputDirectory = "--"; return o; }(), {}},
      {{"inspect", "--", "--json"}, {}, {}, InspectOptions{{"--json"}, false}},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    ASSERT_EQ(line.action, Action::Run) << Joined(c.args) << ": " << line.text;
    EXPECT_EQ(line.sample, c.sample) << Joined(c.args);
    EXPECT_EQ(line.convert, c.convert) << Joined(c.args);
    EXPECT_EQ(line.inspect, c.inspect) << Joined(c.args);
  }
}

// Every command has --help and -h; `help COMMAND` gives the same text.
TEST(CommandLine, HelpOnTheProgramAndEveryCommand) {
  struct Case {
    std::string command;
    std::vector<std::string> mentions;
  } cases[] = {
      {"", {"Usage: trvxnml [OPTIONS] [COMMAND]", "--version", "sample", "convert", "inspect", "describe", "Exit status"}},
      {"sample", {"Usage: trvxnml sample [OPTIONS] DIR"}},
      {"convert", {"Usage: trvxnml convert [OPTIONS] [TARGET...]", "--output-dir DIR", "--overwrite",
                   "--no-weight-postfix", "--instance FILE", "--console-log FILE", "--module PATH", "targetItems",
                   "Exit status"}},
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
    // Help wins over a missing required argument and over other options.
    if (c.command == "convert") forms.push_back(Args{"convert", "--overwrite", "x", "--help"});
    std::string first;
    for (const Args& args : forms) {
      const CommandLine line = ParseCommandLine(args);
      ASSERT_EQ(line.action, Action::Help) << Joined(args) << ": " << line.text;
      for (const std::string& m : c.mentions) EXPECT_NE(line.text.find(m), std::string::npos) << Joined(args) << ": " << m;
      if (first.empty()) first = line.text;
      EXPECT_EQ(line.text, first) << Joined(args);
    }
  }
}

TEST(CommandLine, VersionIsAProgramOption) {
  EXPECT_EQ(ParseCommandLine({"--version"}).action, Action::Version);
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
      {{"describe", "--", "x"}, {"not expected: x"}},
      {{"convert", "--overwrite=maybe"}, {"--overwrite"}},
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
    for (const std::string& m : c.mentions) EXPECT_NE(line.text.find(m), std::string::npos) << Joined(c.args) << ": " << line.text;
  }
}

}  // namespace
}  // namespace hostapp
