// Where the host keeps its resources: paths beginning with the token
// "@module_icons_dir" name the module icon folder, built into the panel host
// as the Qt resource folder ":/module_icons"; ":/icons/..." are the button
// icons. Both are compiled in from hostapp/panel/resources.
#ifndef TRVX_HOSTAPP_PANEL_PLATFORM_RESOURCEPATHS_H
#define TRVX_HOSTAPP_PANEL_PLATFORM_RESOURCEPATHS_H

#include <QString>

namespace hostapp::panel {

inline constexpr char kModuleIconsToken[] = "@module_icons_dir";
inline constexpr char kModuleIconsFolder[] = ":/module_icons";

// `path` with a leading "@module_icons_dir" replaced; other paths unchanged.
QString ResolveResourcePath(const QString& path);

}  // namespace hostapp::panel

#endif
