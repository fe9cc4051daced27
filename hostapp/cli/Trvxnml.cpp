/*
 * Runs the program: the arguments after the program name go to ParseCommandLine, help, version and
 * usage errors are answered at once, and a Run action is dispatched by command name to its runner,
 * whose status becomes the return value.
 */
#include "hostapp/cli/Trvxnml.h"

#include "hostapp/cli/CommandLine.h"
#include "hostapp/cli/ExitStatus.h"
#include "hostapp/cli/VersionCommand.h"

namespace hostapp {

int RunTrvxnml(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // argv[0], the program name, is skipped when present; with argc 0 the parser gets an empty list.
  const CommandLine line = ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
  switch (line.action) {
    case CommandLine::Action::Help:
      out << line.text;
      return kExitOk;
    case CommandLine::Action::Version:
      return RunVersion(out, err);
    case CommandLine::Action::UsageError:
      return Fail(err, line.text, kExitUsage);
    case CommandLine::Action::Run:
      break;
  }
  if (line.command == "sample") return RunSample(line.sample, out, err);
  if (line.command == "convert") return RunConvert(line.convert, out, err);
  if (line.command == "inspect") return RunInspect(line.inspect, out, err);
  if (line.command == "describe") return RunDescribe(line.describe, out, err);
  if (line.command == "panel") return RunPanel(line.panel, out, err);
  if (line.command == "view") return RunView(line.view, out, err);
  return Fail(err, "no runner for command " + line.command, kExitUsage);
}

}  // namespace hostapp
