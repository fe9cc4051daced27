// The panel host: loads the module, gives the interface of one of its
// processes (named by the application) a tool window and drives it through
// the routines the module registered (initialisation, launch, instantiation,
// validation, import, apply, apply global, reset), with a console pane for
// the module's console text. Loading and unloading can repeat, as at a host
// exit and restart.
//
// Errors the host cannot get past (a module that cannot be loaded, an
// instance file that cannot be read) are thrown as PanelError with one line
// naming the file and the cause. Errors inside the module's routines are
// reported by the module on the console.
// Not thread-safe: user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_DRIVER_PANELHOST_H
#define TRVX_HOSTAPP_PANEL_DRIVER_PANELHOST_H

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/HostAPI.h"
#include "hostapp/definition/Definitions.h"
#include "hostapp/loader/ProcessInstance.h"
#include "hostapp/panel/driver/InterfaceInstance.h"
#include "hostapp/panel/objects/ObjectRegistry.h"

namespace hostapp {
class LoadedModule;
}

namespace hostapp::panel {

class ConsoleWindow;
class ControlObject;
class DialogAnswers;
class HostSettings;
class ToolWindow;

class PanelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the application tells the panel host about the process whose
// interface it shows, and how that process's instances travel to and from
// the application's instance files (Import, Export).
struct PanelProcess {
  std::string id;
  // The process's documentation: an HTML page the host shows in its help
  // window; empty when the process has none.
  std::string documentation;
  // A new instance of `process` holding the values of the instance file at
  // `path`. Throws PanelError for a file it cannot read, ProcessInstanceError
  // for values the instance refuses.
  std::function<ProcessInstance(const std::string& path, const ProcessDefinition& process)>
      readInstanceFile;
  // Writes `instance` as an instance file at `path`. Throws PanelError.
  std::function<void(const std::string& path, const InterfaceInstance& instance)>
      writeInstanceFile;
};

struct PanelOptions {
  std::string modulePath;      // the module library
  PanelProcess process;        // whose interface is shown
  double pixelRatio = 1.0;     // display and resource pixel ratio
  QString settingsPath;        // the INI file
  bool scripted = false;       // dialogs take queued answers
  bool echoConsole = true;     // console text also goes to stderr
};

class PanelHost {
 public:
  explicit PanelHost(PanelOptions options);
  ~PanelHost();
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  // Loads the module, makes the tool window and runs the interface's
  // initialisation. Throws PanelError.
  void Load();
  // The module's unload (it saves the window geometry), then the window goes.
  void Unload();
  bool Loaded() const { return module_ != nullptr; }

  // Opens the interface: the launch routine, then the window is shown on
  // the screen (a position off every screen the module restored is
  // replaced by the screen's centre). Throws PanelError when the interface
  // does not launch.
  void Launch();
  bool Launched() const { return launches_ > 0; }
  // The controls and sizers the module created during the first launch
  // since loading, in creation order (its GUIData members are built then).
  const std::vector<CreatedObject>& LaunchedObjects() const { return launchedObjects_; }

  void Reset();
  void Apply();
  void ApplyGlobal();
  // Reads the instance file into a new instance, has the interface validate
  // it and, when valid, import it; a refusal is reported on the console.
  // Throws PanelError when the file cannot be read or no instance can be
  // made.
  void Import(const std::string& path);
  // Writes the interface's instance (its instantiation routine's copy) as an
  // instance file. Throws PanelError.
  void Export(const std::string& path);
  // The interface's instance as its instantiation routine copies it. Throws
  // PanelError when the interface makes none.
  InterfaceInstance Instantiate();

  ToolWindow& Window();
  ConsoleWindow& Console() { return *console_; }
  // Shows the Process Console fully on the screen beside the tool window.
  void ShowConsoleBesideWindow();
  DialogAnswers& Dialogs() { return *dialogs_; }
  const HostSettings& Settings() const { return *settings_; }
  // REQUIRES: Loaded().
  const InterfaceDefinition& Interface() const { return *interface_; }

 private:
  void RequireLoaded(const char* what) const;
  void BuildBottomBar();
  void ReportOnConsole(const std::string& utf8Line);

  PanelOptions options_;
  std::unique_ptr<ConsoleWindow> console_;
  std::unique_ptr<DialogAnswers> dialogs_;
  std::unique_ptr<HostSettings> settings_;
  std::unique_ptr<LoadedModule> module_;
  std::unique_ptr<ToolWindow> window_;
  ControlObject* windowObject_ = nullptr;
  const InterfaceDefinition* interface_ = nullptr;  // in the module's definitions
  std::vector<CreatedObject> launchedObjects_;
  int launches_ = 0;
};

// The interface of the module's process `processId`: the one its default
// interface routine names, else the one with the process's identifier.
// Throws PanelError when there is none.
const InterfaceDefinition& FindInterface(const LoadedModule& module, const std::string& processId);

}  // namespace hostapp::panel

#endif
