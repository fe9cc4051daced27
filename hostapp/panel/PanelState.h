// The `state` line of a panel script: one line of JSON with the tool window,
// every control of the GUIData record (sizers are not controls), the tree
// box and the interface's instance:
//   {"window": {"title", "x", "y", "width", "height", "minWidth",
//               "minHeight", "maxWidth", "maxHeight"},
//    "controls": {NAME: {"visible", "enabled", "text", "checked", "toolTip",
//                        "width", "height", "minWidth", "minHeight",
//                        "maxWidth", "maxHeight", "icon"}},
//    "tree": {"headers", "columnVisible", "sortColumn",
//             "nodes": [{"text": [...], "toolTip": [...], "selected"}],
//             "current"},
//    "instance": {"targetItems", "outputDirectory", "overwriteExistingFiles",
//                 "useWeightPostfix", "usePSFScaleSNR", "version"}}
// Sizes are device pixels; the window's figures are its client area's and
// the size limits are those the module set (2147483647: none). "visible" is
// a control's own flag, "text" a label's text with its markup, an edit's
// text, a button's text or a section bar's title, "icon" the icon path a
// button was given, "checked" false for what cannot be checked. Nodes are in
// insertion order; "current" is an index into them or -1.
#ifndef TRVX_HOSTAPP_PANEL_PANELSTATE_H
#define TRVX_HOSTAPP_PANEL_PANELSTATE_H

#include <string>

namespace hostapp::panel {

class PanelHost;

// Throws PanelError when the panel is not launched or has no instance.
std::string StateJson(PanelHost& host);

}  // namespace hostapp::panel

#endif
