// The "Global/..." functions that need the panel host: the screen's centre,
// the keyboard, file filters, the module's settings in the INI file, the
// Process Console, and launches: on the current view, which a host without
// image views refuses, and global ones, which run live (LiveRun.h).
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <cstring>

#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/ProcessCatalog.h"
#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/platform/HostSettings.h"
#include "hostapp/panel/platform/LiveRun.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/panel/widgets/ConsoleWindow.h"
#include "hostapp/panel/widgets/Modifiers.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

// The host's own answers where the panel adds nothing.
HostAPI_Global_GetGlobalInteger_fn s_baseGetGlobalInteger = nullptr;
HostAPI_Global_LaunchProcessInstance_fn s_baseLaunchProcessInstance = nullptr;
HostAPI_Global_WriteConsole_fn s_baseWriteConsole = nullptr;
HostAPI_Global_ShowConsole_fn s_baseShowConsole = nullptr;

// This host has no image views. A launch on the current view is refused as
// the platform refuses it when there is none to run on, after the process
// has had its say about views: its reason, when it refuses them all, is
// what the user reads.
api_bool RefuseViewLaunch(const ProcessDefinition* p, api_handle instance) {
  std::u16string reason = u"There is no current view to execute on.";
  if (p != nullptr && p->routines.executionValidation != nullptr && instance != nullptr) {
    char16_t buffer[1024] = {};
    if (!p->routines.executionValidation(nullptr, instance, buffer, 1024) && buffer[0] != 0)
      reason = buffer;
  }
  HostConsole::Instance().WriteError(reason);
  SetHostError(kHostErrorState, u"Global/LaunchProcessInstance: " + reason);
  return 0;
}

bool OnUserInterfaceThread() { return QThread::currentThread() == qApp->thread(); }

// Launches on the current view are refused here; the others are the
// host's (ProcessServices.h), including what a program installed for them,
// live while they run.
api_bool LaunchProcessInstance(api_handle process, api_handle instance, int32_t context,
                               uint32_t flags) {
  if (context == API_LAUNCH_CURRENT_VIEW)
    return RefuseViewLaunch(ProcessCatalog::FindProcess(process), instance);
  std::optional<LiveRun> live;
  if (context == API_LAUNCH_GLOBAL && Context().toolWindow != nullptr &&
      LiveRun::Current() == nullptr && OnUserInterfaceThread())
    live.emplace();
  return s_baseLaunchProcessInstance(process, instance, context, flags);
}

api_bool WriteConsole(api_handle console, const char16_t* text, api_bool newline) {
  const api_bool written = s_baseWriteConsole(console, text, newline);
  // Outside the console's lock: the event loop may write to it too.
  if (LiveRun* live = LiveRun::Current(); live != nullptr && OnUserInterfaceThread())
    live->AfterConsoleWrite();
  return written;
}

// The module shows the console at each target: a Process Console the user
// closed comes back.
api_bool ShowConsole(api_handle console, api_bool show) {
  const api_bool done = s_baseShowConsole(console, show);
  if (done && show && Context().console != nullptr && OnUserInterfaceThread() &&
      !Context().console->isVisible())
    Context().console->show();
  return done;
}

api_bool GetGlobalInteger(const char* key, int32_t* value) {
  if (key != nullptr && value != nullptr) {
    const bool x = std::strcmp(key, "Workspace/PrimaryScreenCenterX") == 0;
    const bool y = std::strcmp(key, "Workspace/PrimaryScreenCenterY") == 0;
    if (x || y) {
      QScreen* screen = QGuiApplication::primaryScreen();
      if (screen == nullptr) return Fail("Global/GetGlobalInteger", "no screen");
      const QRect g = screen->geometry();
      *value = x ? g.x() + g.width() / 2 : g.y() + g.height() / 2;
      return 1;
    }
  }
  return s_baseGetGlobalInteger(key, value);
}

// Every format this host reads: XISF only.
constexpr char16_t kReadFilters[] = u"XISF Files (*.xisf)";

api_bool GetGlobalString(const char* key, api_text_sink sink, void* context) {
  if (key == nullptr || sink == nullptr) return Fail("Global/GetGlobalString", "null key or sink");
  if (std::strcmp(key, "FileFormat/ReadFilters") != 0) {
    SetHostError(kHostErrorInvalidArgument, std::string("Unknown global setting: ") + key);
    return 0;
  }
  sink(context, kReadFilters);
  return 1;
}

api_bool GetKeyboardModifiers(uint32_t* modifiers) {
  if (modifiers == nullptr) return Fail("Global/GetKeyboardModifiers", "null mask");
  *modifiers = CurrentHostModifiers();
  return 1;
}

// The settings section of `module`: the loaded module's name.
bool SettingsOf(api_handle module, const char16_t* key, const char* function) {
  const PanelContext& c = Context();
  if (key == nullptr) return Fail(function, "null key");
  if (c.settings == nullptr) return Fail(function, "no settings file");
  if (module == nullptr || module != c.module) return Fail(function, "not the module's handle");
  return true;
}

api_bool ReadSettingsInteger(api_handle module, int32_t* value, const char16_t* key) {
  if (value == nullptr) return Fail("Global/ReadSettingsInteger", "null value");
  if (!SettingsOf(module, key, "Global/ReadSettingsInteger")) return 0;
  const QString k = QString::fromUtf16(key);
  std::optional<int> v = Context().settings->ReadInteger(Context().moduleName, k);
  if (!v) {
    SetHostError(kHostErrorInvalidArgument,
                 "Global/ReadSettingsInteger: no setting " + k.toStdString());
    return 0;
  }
  *value = *v;
  return 1;
}

api_bool WriteSettingsInteger(api_handle module, int32_t value, const char16_t* key) {
  if (!SettingsOf(module, key, "Global/WriteSettingsInteger")) return 0;
  const QString k = QString::fromUtf16(key);
  if (!Context().settings->WriteInteger(Context().moduleName, k, value)) {
    SetHostError(kHostErrorState, "Global/WriteSettingsInteger: cannot write " +
                                      Context().settings->Path().toStdString());
    return 0;
  }
  return 1;
}

}  // namespace

void RegisterPanelGlobalServices(ServiceRegistry& r) {
  s_baseLaunchProcessInstance = reinterpret_cast<HostAPI_Global_LaunchProcessInstance_fn>(
      r.Find("Global/LaunchProcessInstance"));
  HOSTAPP_REPLACE(r, Global, LaunchProcessInstance, LaunchProcessInstance);
  s_baseWriteConsole =
      reinterpret_cast<HostAPI_Global_WriteConsole_fn>(r.Find("Global/WriteConsole"));
  HOSTAPP_REPLACE(r, Global, WriteConsole, WriteConsole);
  s_baseShowConsole =
      reinterpret_cast<HostAPI_Global_ShowConsole_fn>(r.Find("Global/ShowConsole"));
  HOSTAPP_REPLACE(r, Global, ShowConsole, ShowConsole);
  s_baseGetGlobalInteger =
      reinterpret_cast<HostAPI_Global_GetGlobalInteger_fn>(r.Find("Global/GetGlobalInteger"));
  HOSTAPP_REPLACE(r, Global, GetGlobalInteger, GetGlobalInteger);
  HOSTAPP_REPLACE(r, Global, GetGlobalString, GetGlobalString);
  HOSTAPP_REPLACE(r, Global, GetKeyboardModifiers, GetKeyboardModifiers);
  HOSTAPP_REPLACE(r, Global, ReadSettingsInteger, ReadSettingsInteger);
  HOSTAPP_REPLACE(r, Global, WriteSettingsInteger, WriteSettingsInteger);
}

}  // namespace hostapp::panel
