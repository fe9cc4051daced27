/*
 * Defines the view command's options, checks their combination and turns them into the argument
 * list of the separate viewer program beside the executable, which then replaces this process
 * through execv. DefineViewOptions fills a ViewOptions while the command line is parsed; RunView
 * checks it with ViewUsageProblem before building the arguments with ViewProgramArguments.
 */
#include "hostapp/cli/ViewCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <CLI/CLI.hpp>

#include "hostapp/base/ExecutableDirectory.h"
#include "hostapp/cli/ExitStatus.h"

#ifndef TRVX_VIEW_PROGRAM_NAME
#define TRVX_VIEW_PROGRAM_NAME "trvxnml-view"
#endif

namespace hostapp {

void DefineViewOptions(CLI::App& c, ViewOptions& o) {
  // required() makes at least one FILE necessary; take_last on the output options keeps the last
  // of repeated values.
  c.add_option("FILE", o.files, ".xnml file to show")->type_name("")->required();
  c.add_option("--png", o.png, "write the picture of the one FILE to OUT.png instead of a window")
      ->type_name("OUT.png")
      ->take_last();
  c.add_option("--sheet", o.sheet,
               "write a contact sheet of every FILE to OUT.png (more pages: OUT-2.png, ...)")
      ->type_name("OUT.png")
      ->take_last();
  c.add_flag("--common-scale", o.commonScale,
             "one colour scale for every file and channel in the window");
  c.footer(
      "Without --png or --sheet a window shows every FILE in a tab of its own.\n"
      "Exit status: 0 success; 1 a file is damaged or unreadable or a picture cannot be\n"
      "written; 2 usage error, or no display for the window.");
}

std::string ViewUsageProblem(const ViewOptions& o) {
  // An empty result means the options may go on; example: --png with two files gives the second
  // message, naming 2.
  if (!o.png.empty() && !o.sheet.empty()) return "--png and --sheet cannot be given together";
  if (!o.png.empty() && o.files.size() != 1)
    return "--png writes the picture of one file, not " + std::to_string(o.files.size()) +
           "; use --sheet for several";
  return "";
}

std::vector<std::string> ViewProgramArguments(const ViewOptions& o) {
  std::vector<std::string> args;
  if (!o.png.empty()) args.insert(args.end(), {"--png", o.png});
  if (!o.sheet.empty()) args.insert(args.end(), {"--sheet", o.sheet});
  if (o.commonScale) args.push_back("--common-scale");
  // "--" ends the options, so a file name beginning with '-' reaches the viewer as a file and not
  // as an option.
  args.push_back("--");
  args.insert(args.end(), o.files.begin(), o.files.end());
  return args;
}

int RunView(const ViewOptions& options, std::ostream& /*out*/, std::ostream& err) {
  if (const std::string problem = ViewUsageProblem(options); !problem.empty())
    return Fail(err, problem + "; try 'trvxnml view --help'", kExitUsage);
  const std::string program = ExecutableDirectory() + "/" + TRVX_VIEW_PROGRAM_NAME;
  const std::vector<std::string> args = ViewProgramArguments(options);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Flushed before execv, which discards buffered output when it succeeds.
  err.flush();
  ::execv(program.c_str(), argv.data());
  // Reached only when execv failed; errno still holds its reason.
  return Fail(err, "cannot start " + program + ": " + std::strerror(errno), kExitUsage);
}

}  // namespace hostapp
