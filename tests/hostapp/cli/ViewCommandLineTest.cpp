// `trvxnml view` reads its options itself and hands the view program a
// well-formed argument list.
#include <gtest/gtest.h>

#include "hostapp/cli/CommandLine.h"

namespace hostapp {
namespace {

using Strings = std::vector<std::string>;

TEST(ViewCommandLine, OptionsAndFiles) {
  // Options and files may interleave: --sheet takes s.png as its value, --common-scale is a flag,
  // and the two remaining positionals become the files, in order.
  const CommandLine line =
      ParseCommandLine({"view", "--sheet", "s.png", "a.xnml", "--common-scale", "b.xnml"});
  ASSERT_EQ(line.action, CommandLine::Action::Run) << line.text;
  EXPECT_EQ(line.command, "view");
  EXPECT_EQ(line.view.files, (Strings{"a.xnml", "b.xnml"}));
  EXPECT_EQ(line.view.sheet, "s.png");
  EXPECT_TRUE(line.view.commonScale);
  EXPECT_EQ(line.view.png, "");
  EXPECT_EQ(ParseCommandLine({"view", "--png=x.png", "--png", "y.png", "a"}).view.png, "y.png")
      << "the last value counts";
  // No file at all is a usage error.
  EXPECT_EQ(ParseCommandLine({"view"}).action, CommandLine::Action::UsageError);
}

TEST(ViewCommandLine, TheViewProgramGetsFilesAfterDoubleDash) {
  ViewOptions o;
  o.files = {"--png", "a.xnml"};
  o.sheet = "-s.png";
  o.commonScale = true;
  // Options come first and every file follows --, so a file named --png reaches the view program
  // as a file, and a sheet value starting with a dash stays a value.
  EXPECT_EQ(ViewProgramArguments(o),
            (Strings{"--sheet", "-s.png", "--common-scale", "--", "--png", "a.xnml"}));
  o = ViewOptions{};
  o.files = {"a.xnml"};
  // With no options, only the separator and the files remain.
  EXPECT_EQ(ViewProgramArguments(o), (Strings{"--", "a.xnml"}));
}

TEST(ViewCommandLine, CombinationsRefused) {
  struct Case {
    ViewOptions options;
    std::string problem;
  } cases[] = {
      {{{"a"}, "p.png", "", false}, ""},
      {{{"a", "b"}, "", "s.png", false}, ""},
      {{{"a", "b"}, "", "", true}, ""},
      {{{"a"}, "p.png", "s.png", false}, "--png and --sheet cannot be given together"},
      {{{"a", "b"}, "p.png", "", false},
       "--png writes the picture of one file, not 2; use --sheet for several"},
  };
  // An empty problem means the combination is allowed: one file with --png, several with --sheet,
  // or several with --common-scale all pass.
  for (const Case& c : cases) EXPECT_EQ(ViewUsageProblem(c.options), c.problem);
}

TEST(ViewCommandLine, HelpNamesTheOptions) {
  const CommandLine line = ParseCommandLine({"view", "--help"});
  ASSERT_EQ(line.action, CommandLine::Action::Help);
  for (const char* option : {"--png", "--sheet", "--common-scale", "OUT.png", "Exit status"})
    EXPECT_NE(line.text.find(option), std::string::npos) << option;
  // The program-wide help lists view among its commands.
  EXPECT_NE(ParseCommandLine({"--help"}).text.find("view"), std::string::npos);
}

}  // namespace
}  // namespace hostapp
