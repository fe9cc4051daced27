// The panel script's actions and the number of words each takes, checked
// before anything runs (ScriptRunner.h carries them out). Qt-free.
#ifndef TRVX_HOSTAPP_PANEL_SCRIPT_SCRIPTCHECK_H
#define TRVX_HOSTAPP_PANEL_SCRIPT_SCRIPTCHECK_H

#include <stdexcept>
#include <vector>

#include "hostapp/panel/script/ScriptParser.h"

namespace hostapp::panel {

// An unknown action or a wrong number of arguments: a usage error.
class ScriptUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checks every line before anything runs. Throws ScriptUsageError
// ("line 2: unknown action 'clik'", "line 4: usage: move X Y").
void CheckScript(const std::vector<ScriptLine>& lines);

}  // namespace hostapp::panel

#endif
