/*
 * Provides the single process-wide PanelContext, created on first use, and lists the image windows
 * whose QPointers have not become null.
 */
#include "hostapp/panel/platform/PanelContext.h"

#include "hostapp/panel/widgets/ImageWindow.h"

namespace hostapp::panel {

std::vector<ImageWindow*> PanelContext::OpenImageWindows() const {
  std::vector<ImageWindow*> open;
  for (const QPointer<ImageWindow>& w : imageWindows)
    if (w != nullptr) open.push_back(w);
  return open;
}

PanelContext& Context() {
  static PanelContext context;
  return context;
}

}  // namespace hostapp::panel
