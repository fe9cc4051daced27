// The `state` line of a panel script: one line of JSON with the tool window,
// every named control (NameMap.h; sizers are not controls), the tree box and
// the interface's instance:
//   {"window": {"title", "x", "y", "width", "height", "minWidth",
//               "minHeight", "maxWidth", "maxHeight"},
//    "controls": {NAME: {"visible", "enabled", "text", "checked", "toolTip",
//                        "x", "y", "width", "height", "minWidth", "minHeight",
//                        "maxWidth", "maxHeight", "icon"}},
//    "tree": {"headers", "columnVisible", "sortColumn",
//             "nodes": [{"text": [...], "toolTip": [...], "selected"}],
//             "current"},
//    "instance": {PARAMETER: value},
//    "console": {"visible", "text", "progress": {"done", "total", "shown"}},
//    "bar": [{"text", "enabled", "x", "y", "width", "height"}],
//    "help": {"visible", "source", "title"}}
// Sizes are device pixels; the window's figures are its client area's and
// the size limits are those the module set (2147483647: none). A control's
// or bar button's "x" and "y" are its top-left corner relative to the
// client area's (the bar lies below it). The console's "text" is the
// Process Console's visible text (markup resolved, colours dropped); its
// progress the last run's targets done of all, "shown" while a run lasts.
// "help" is the help window (the process's documentation). "visible" is
// a control's own flag, "text" a label's text with its markup, an edit's
// text, a button's text or a section bar's title, "icon" the icon path a
// button was given, "checked" false for what cannot be checked. Nodes are in
// insertion order; "current" is an index into them or -1. The instance holds
// the process's parameters by id in the order the process defines them: a
// table as an array of rows of cells, strings, booleans and numbers as such
// (for TRVXnml "targetItems", "outputDirectory", "overwriteExistingFiles",
// "useWeightPostfix", "usePSFScaleSNR", "version").
#ifndef TRVX_HOSTAPP_PANEL_SCRIPT_PANELSTATE_H
#define TRVX_HOSTAPP_PANEL_SCRIPT_PANELSTATE_H

#include <string>

namespace hostapp::panel {

class NameMap;
class PanelHost;

// `names` names the launched interface's controls. Throws PanelError when
// the panel is not launched or has no instance.
std::string StateJson(PanelHost& host, const NameMap& names);

}  // namespace hostapp::panel

#endif
