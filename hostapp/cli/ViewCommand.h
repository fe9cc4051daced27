// `trvxnml view`: pictures of XNML files. The pictures are drawn by a
// program of their own beside trvxnml (trvxnml-view, on Qt), so that the
// other commands never load a Qt library; this command checks its options
// and starts that program with them.
#ifndef TRVX_HOSTAPP_CLI_VIEWCOMMAND_H
#define TRVX_HOSTAPP_CLI_VIEWCOMMAND_H

#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace hostapp {

struct ViewOptions {
  std::vector<std::string> files;
  std::string png;    // write the picture of the one file here instead of a window
  std::string sheet;  // write the contact sheet of the files here
  bool commonScale = false;  // one colour scale across the window's files

  bool operator==(const ViewOptions&) const = default;
};

// Adds the command's arguments and options to `command` (made by the
// command line) and sets its footer.
void DefineViewOptions(CLI::App& command, ViewOptions& options);

// What is wrong with a combination of options (one line), or empty.
std::string ViewUsageProblem(const ViewOptions& options);

// The arguments trvxnml-view gets for `options`.
std::vector<std::string> ViewProgramArguments(const ViewOptions& options);

// Replaces this process with trvxnml-view beside the executable; returns
// kExitUsage, with the reason on `err`, for a usage problem or when it
// cannot be started.
int RunView(const ViewOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
