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
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostAPI.h"

namespace hostapp::panel {

class ConsoleWindow;
class ControlObject;
class DialogAnswers;
class HelpWindow;
class HostSettings;
class ImageWindow;
class ToolWindow;

// How far a global execution has come, as the application tells it.
struct RunProgress {
  int done = 0;   // targets finished
  int total = 0;  // all targets
  QString item;   // what is being worked on
};

// What the application lends the panel host while one of its global
// executions runs (set when it starts, cleared when it ends).
struct RunHooks {
  std::function<RunProgress()> progress;
  // Asks the execution to stop as soon as it can (between two targets).
  std::function<void()> cancel;
};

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
  // The Process Console window, while the panel host exists.
  ConsoleWindow* console = nullptr;
  RunHooks run;
  // The HTML page of each documented process, by process id.
  std::map<std::string, QString> documentation;
  // The help window showing one of them, once opened (deleted when closed).
  QPointer<HelpWindow> help;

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
