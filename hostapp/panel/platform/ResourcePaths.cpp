/*
 * Expands the module-icons token only when it stands whole: "@module_icons_dir/run.svg" becomes
 * ":/module_icons/run.svg".
 */
#include "hostapp/panel/platform/ResourcePaths.h"

namespace hostapp::panel {

QString ResolveResourcePath(const QString& path) {
  const QString token = kModuleIconsToken;
  if (!path.startsWith(token)) return path;
  const QString rest = path.mid(token.size());
  if (!rest.isEmpty() && rest[0] != '/') return path;  // "@module_icons_dirX" is a name
  return QString(kModuleIconsFolder) + rest;
}

}  // namespace hostapp::panel
