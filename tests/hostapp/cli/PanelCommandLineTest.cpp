// `trvxnml panel` passes everything after the command on to the panel
// program, which reads its own options.
#include <gtest/gtest.h>

#include "hostapp/cli/CommandLine.h"

namespace hostapp {
namespace {

TEST(PanelCommandLine, ArgumentsPassOnUnreadInOrder) {
  const std::vector<std::vector<std::string>> cases = {
      {"--script", "my script.panel", "--pixel-ratio", "2", "--bogus", "stray"},
      // As they are: "--opt=value", "--", an empty value, a help after others.
      {"--script=my.panel", "--settings="},
      {"--", "--script", "x"},
      {"-x=1", "--", "a"},
      {"--script", "s", "--help"},
      {"--help"},
      {"--version"},
  };
  for (const std::vector<std::string>& rest : cases) {
    std::vector<std::string> args = {"panel"};
    args.insert(args.end(), rest.begin(), rest.end());
    const CommandLine line = ParseCommandLine(args);
    ASSERT_EQ(line.action, CommandLine::Action::Run) << rest.front() << ": " << line.text;
    EXPECT_EQ(line.command, "panel");
    EXPECT_EQ(line.panel.arguments, rest) << "the panel program judges them";
  }
  EXPECT_TRUE(ParseCommandLine({"panel"}).panel.arguments.empty());
}

// The panel program answers its own --help, so the text cannot fall behind
// its options; `trvxnml help panel` points there.
TEST(PanelCommandLine, HelpIsThePanelProgramsOwn) {
  for (const char* help : {"--help", "-h"}) {
    const CommandLine line = ParseCommandLine({"panel", help});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.text;
    EXPECT_EQ(line.panel.arguments, std::vector<std::string>{help});
  }
  const CommandLine line = ParseCommandLine({"help", "panel"});
  ASSERT_EQ(line.action, CommandLine::Action::Help);
  EXPECT_NE(line.text.find("trvxnml panel --help"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace hostapp
