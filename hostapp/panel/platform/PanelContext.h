// What the panel's host services share: the display and resource pixel
// ratios, the settings file, the dialogs, the tool window, the module that
// owns the settings and the image windows opened so far. One per process,
// set up by the panel host before the module is loaded.
// Not thread-safe: user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_PLATFORM_PANELCONTEXT_H
#define TRVX_HOSTAPP_PANEL_PLATFORM_PANELCONTEXT_H

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "host/HostAPI.h"

namespace hostapp::panel {

class ControlObject;
class DialogAnswers;
class HostSettings;
class ImageWindow;
class ToolWindow;

struct PanelContext {
  double displayPixelRatio = 1.0;
  double resourcePixelRatio = 1.0;
  HostSettings* settings = nullptr;
  DialogAnswers* dialogs = nullptr;

  // The loaded module's handle (given at initialisation) and the name its
  // settings are kept under.
  api_handle module = nullptr;
  QString moduleName;

  // The interface's tool window and its handle, while it exists.
  ToolWindow* toolWindow = nullptr;
  ControlObject* toolWindowObject = nullptr;

  std::vector<QPointer<ImageWindow>> imageWindows;
  // Called each time the module shows an image window, for what the
  // application offers beside it; may be empty.
  std::function<void(ImageWindow&)> imageWindowShown;
  // Image windows still open, in opening order.
  std::vector<ImageWindow*> OpenImageWindows() const;
};

PanelContext& Context();

}  // namespace hostapp::panel

#endif
