// Carries out a panel script's actions on a PanelHost, in order:
//   answer-files PATH...   answer-directory PATH   answer-cancel
//   click NAME             type NAME TEXT          toggle NAME
//   drag NAME PATH...      (prints "accepted" or "refused")
//   drop NAME [--meta] PATH...
//   select NAME INDEX...   current NAME INDEX      activate NAME INDEX [COLUMN]
//   launch  reset  import FILE.json  export FILE.json  apply
//   apply-global [--cancel-after N] [--console-picture-at N FILE.png]
//   press BUTTON
//   move X Y  unload  load  state  screenshot FILE.png
// NAME is a GUIData member name (NameMap.h); INDEX a position among the tree box's root
// children in insertion order (-1 for no current node). Relative paths are
// taken against the working directory. Clicks, typing, drags and drops are
// real Qt events; `--meta` holds the Ctrl key, which sets the Meta bit.
// `apply-global --cancel-after N` clicks the Process Console's Cancel once N
// targets are done, `--console-picture-at N` saves a picture of the Process
// Console then (before the click); `press` clicks a button of the bottom
// bar by its text.
//
// An action the host cannot carry out (an unknown NAME, an INDEX out of
// range, a file it cannot read or write, a hidden control) is reported on
// `err` as "line N: ACTION: why" and the script goes on; what goes wrong
// inside the module's handlers the module reports on the console.
#ifndef TRVX_HOSTAPP_PANEL_SCRIPT_SCRIPTRUNNER_H
#define TRVX_HOSTAPP_PANEL_SCRIPT_SCRIPTRUNNER_H

#include <QString>

#include <ostream>
#include <stdexcept>
#include <vector>

#include "hostapp/panel/script/NameMap.h"
#include "hostapp/panel/script/ScriptCheck.h"
#include "hostapp/panel/script/ScriptParser.h"

namespace hostapp::panel {

class PanelHost;

class ScriptRunner {
 public:
  // `members` are the interface's GUIData members in declaration order.
  ScriptRunner(PanelHost& host, const std::vector<GuiMember>& members, std::ostream& out,
               std::ostream& err)
      : host_(host), members_(members), out_(out), err_(err) {}

  // True when every action ran. REQUIRES: CheckScript accepted the lines.
  bool Run(const std::vector<ScriptLine>& lines);
  // One action; throws PanelError when it cannot be carried out.
  void RunLine(const ScriptLine& line);

  // The launched interface's controls by name, named after each launch that
  // follows a load. Throws PanelError when the objects the module created do
  // not match the members.
  const NameMap& Names();

 private:
  // What apply-global does while the run lasts; -1: nothing.
  struct RunWatch {
    int cancelAfter = -1;
    int pictureAt = -1;
    QString picture;
  };
  // The interface's global apply, watched. Throws PanelError when the
  // picture could not be taken.
  void ApplyGlobal(const RunWatch& watch);

  PanelHost& host_;
  const std::vector<GuiMember>& members_;
  NameMap names_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace hostapp::panel

#endif
