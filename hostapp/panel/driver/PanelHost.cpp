/*
 * Implements the panel host. The constructor gives the console window, dialog answers and settings
 * to the shared PanelContext, and routes every HostConsole text into the console pane, echoing it
 * to stderr on request. Load makes the tool window and its control object before the module, finds
 * the interface, builds the bottom bar and runs initialisation, and Unload undoes all of it. The
 * driving methods check that a module is loaded and then call the interface's routine with its
 * handle. Export writes what Instantiate returns.
 */
#include "hostapp/panel/driver/PanelHost.h"

#include <unistd.h>

#include <QApplication>
#include <QIcon>

#include <cstdio>

#include "hostapp/base/EscapeSequences.h"
#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/loader/ProcessInstance.h"
#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/platform/DialogAnswers.h"
#include "hostapp/panel/platform/HostSettings.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/platform/ResourcePaths.h"
#include "hostapp/panel/widgets/ConsolePane.h"
#include "hostapp/panel/widgets/ConsoleWindow.h"
#include "hostapp/panel/widgets/HelpWindow.h"
#include "hostapp/panel/widgets/ScreenPlacement.h"
#include "hostapp/panel/widgets/ToolWindow.h"

namespace hostapp::panel {

namespace {

// Feature bits the bottom bar knows (API_INTERFACE_* and the host's own).
constexpr uint32_t kFeatureInstance = 0x001;       // instances leave and enter: export, import
constexpr uint32_t kFeatureReset = 0x080;          // reset to defaults
constexpr uint32_t kFeatureDocumentation = 0x800;  // browse documentation

// Length in char16_t of the zero-filled buffer the validation routine may write its refusal reason
// into; a first unit that is still zero means no reason was given.
constexpr uint32_t kReasonCapacity = 1024;

}  // namespace

PanelHost::PanelHost(PanelOptions options)
    : options_(std::move(options)),
      console_(std::make_unique<ConsoleWindow>(options_.pixelRatio)),
      dialogs_(std::make_unique<DialogAnswers>(options_.scripted)),
      settings_(std::make_unique<HostSettings>(options_.settingsPath.isEmpty()
                                                   ? HostSettings::DefaultPath()
                                                   : options_.settingsPath)) {
  // The console pane's initial size is 640 by 200 scaled by the pixel ratio, e.g. 1280 by 400 at a
  // ratio of 2.
  console_->resize(int(640 * options_.pixelRatio), int(200 * options_.pixelRatio));
  PanelContext& c = Context();
  c.displayPixelRatio = c.resourcePixelRatio = options_.pixelRatio;
  c.settings = settings_.get();
  c.dialogs = dialogs_.get();
  c.console = console_.get();
  if (!options_.process.documentation.empty())
    c.documentation[options_.process.id] = QString::fromStdString(options_.process.documentation);
  HostConsole& console = HostConsole::Instance();
  console.SetKeepColor(true);
  // Whether stderr is a terminal is checked once here. Echoed text keeps its escape sequences only
  // in that case, so a redirected stderr gets plain text.
  const bool stderrIsTerminal = isatty(fileno(stderr)) != 0;
  console.SetTerminalSink([this, stderrIsTerminal](std::string_view text) {
    console_->Text().Append(text);
    if (!options_.echoConsole) return;
    const std::string shown = stderrIsTerminal ? std::string(text) : WithoutEscapeSequences(text);
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fflush(stderr);
  });
}

PanelHost::~PanelHost() {
  // Unload runs while the context still points at the settings, dialogs and console. Afterwards
  // the console sink and colour setting are restored and those pointers are cleared, since the
  // objects they name are destroyed with this host.
  Unload();
  HostConsole::Instance().SetTerminalSink(HostConsole::StdoutSink());
  HostConsole::Instance().SetKeepColor(HostConsole::ColorWanted());
  PanelContext& c = Context();
  c.settings = nullptr;
  c.dialogs = nullptr;
  c.console = nullptr;
  c.documentation.clear();
  delete c.help.data();
}

void PanelHost::RequireLoaded(const char* what) const {
  if (module_ == nullptr) throw PanelError(std::string(what) + ": the module is not loaded");
}

void PanelHost::Load() {
  if (module_ != nullptr) return;
  // The window exists before the module does: its handle is what the
  // interface's initialisation receives.
  window_ = std::make_unique<ToolWindow>(options_.pixelRatio);
  // The window's control object is registered now and is unregistered and deleted in Unload, which
  // every failure below calls.
  windowObject_ = new ControlObject(window_.get());
  RegisterHostControl(windowObject_);
  PanelContext& c = Context();
  c.toolWindow = window_.get();
  c.toolWindowObject = windowObject_;
  try {
    module_ = LoadedModule::Load(options_.modulePath);
  } catch (const ModuleLoadError& e) {
    Unload();
    throw PanelError(e.what());
  }
  c.module = module_.get();
  c.moduleName = QString::fromStdString(module_->Identification().name.value_or("module"));
  try {
    interface_ = &FindInterface(*module_, options_.process.id);
  } catch (const PanelError&) {
    Unload();
    throw;
  }
  window_->setWindowTitle(QString::fromStdString(interface_->id));
  if (!interface_->iconSVGFile.empty())
    window_->setWindowIcon(
        QIcon(ResolveResourcePath(QString::fromStdU16String(interface_->iconSVGFile))));
  BuildBottomBar();
  const InterfaceRoutines& r = interface_->routines;
  // A missing initialisation routine counts as success; one that returns false unloads everything
  // made so far.
  if (r.initialization != nullptr &&
      !r.initialization(interface_->handle, windowObject_->Handle())) {
    Unload();
    throw PanelError(options_.modulePath + ": the interface's initialisation failed");
  }
}

void PanelHost::Unload() {
  // Unload copes with any partial state Load leaves behind. Each step checks for, or resets, what
  // it releases, so calling it when nothing is loaded is harmless.
  if (module_ != nullptr) {
    module_->Unload();  // the module saves the geometry and releases its controls
    module_.reset();
  }
  PanelContext& c = Context();
  c.module = nullptr;
  c.toolWindow = nullptr;
  c.toolWindowObject = nullptr;
  if (windowObject_ != nullptr) {
    Unregister(windowObject_);
    delete windowObject_;
    windowObject_ = nullptr;
  }
  window_.reset();
  interface_ = nullptr;
  // Resetting the launch count makes the next Launch after a reload count as the first one again.
  launchedObjects_.clear();
  launches_ = 0;
  ClearCreationLog();
}

ToolWindow& PanelHost::Window() {
  RequireLoaded("window");
  return *window_;
}

void PanelHost::BuildBottomBar() {
  const uint32_t f = interface_->features.value_or(0);
  // Wraps each button action so that a thrown exception is written to the console rather than
  // escaping from the button's callback.
  auto guarded = [this](std::function<void()> action) {
    return [this, action = std::move(action)] {
      try {
        action();
      } catch (const std::exception& e) {
        ReportOnConsole(e.what());
      }
    };
  };
  // The instance feature brings both Export and Import; a cancelled file dialog does nothing.
  if (f & kFeatureInstance) {
    window_->AddBarButton("Export...", "Save the interface's instance as an instance file",
                          guarded([this] {
                            if (auto path = dialogs_->SaveFile(window_.get(), "Export Instance",
                                                               "Instance Files (*.json)", "json"))
                              Export(path->toStdString());
                          }));
    window_->AddBarButton("Import...", "Load an instance file into the interface",
                          guarded([this] {
                            // Files are imported in the order chosen. One that throws stops the
                            // rest, and its error goes to the console.
                            if (auto paths = dialogs_->OpenFiles(
                                    window_.get(), "Import Instance",
                                    "Instance Files (*.json);;All Files (*)"))
                              for (const QString& p : *paths) Import(p.toStdString());
                          }));
  }
  if (f & API_INTERFACE_VIEW_EXECUTION)
    window_->AddBarButton("Apply", "Run the instance on the current view",
                          guarded([this] { Apply(); }));
  if (f & API_INTERFACE_GLOBAL_EXECUTION)
    window_->AddBarButton("Apply Global", "Run a copy of the instance in the global context",
                          guarded([this] { ApplyGlobal(); }));
  if (f & kFeatureReset)
    window_->AddBarButton("Reset", "Reset the interface to default parameters",
                          guarded([this] { Reset(); }));
  if (f & kFeatureDocumentation)
    window_->AddBarButton("Documentation", "Show the process's documentation", guarded([this] {
                            const auto browse = interface_->routines.browseDocumentation;
                            if (browse == nullptr)
                              ReportOnConsole("No documentation is available for this process.");
                            // A page that cannot be shown was reported by the host.
                            else
                              browse(interface_->handle);
                          }));
}

void PanelHost::ReportOnConsole(const std::string& utf8Line) {
  HostConsole::Instance().WriteError(Utf8ToUtf16(utf8Line));
}

void PanelHost::Launch() {
  RequireLoaded("launch");
  const InterfaceRoutines& r = interface_->routines;
  if (r.launch == nullptr) throw PanelError("launch: the interface has no launch routine");
  // The creation log is cleared only before the first launch since loading, so the snapshot below
  // holds just the objects that launch created.
  if (launches_ == 0) ClearCreationLog();
  api_bool dynamic = 0;
  uint32_t flags = 0;
  const api_handle process = module_->Process(options_.process.id).handle;
  if (!r.launch(interface_->handle, process, nullptr, &dynamic, &flags))
    throw PanelError("launch: the interface did not open");
  // The post-increment compares before counting: at 0 the log is copied and the count becomes 1,
  // while a later launch, at 1, leaves the copy alone. A failed launch throws earlier, so the
  // count stays unchanged.
  if (launches_++ == 0) launchedObjects_ = CreationLog();
  window_->show();
  window_->UpdateLayout();
  BringOntoScreen(*window_);
  QApplication::setActiveWindow(window_.get());
}

void PanelHost::ShowConsoleBesideWindow() {
  if (window_ != nullptr) PlaceBeside(*console_, *window_);
  console_->show();
  if (window_ != nullptr) PlaceBeside(*console_, *window_);  // now that its frame is known
}

void PanelHost::Reset() {
  RequireLoaded("reset");
  // Reset, Apply and ApplyGlobal do nothing when the interface lacks the routine, unlike Launch,
  // which throws.
  if (interface_->routines.reset != nullptr) interface_->routines.reset(interface_->handle);
}

void PanelHost::Apply() {
  RequireLoaded("apply");
  if (interface_->routines.apply != nullptr) interface_->routines.apply(interface_->handle);
}

void PanelHost::ApplyGlobal() {
  RequireLoaded("apply-global");
  if (interface_->routines.applyGlobal != nullptr)
    interface_->routines.applyGlobal(interface_->handle);
}

void PanelHost::Import(const std::string& path) {
  RequireLoaded("import");
  try {
    // The application's reader makes the new instance. Its ProcessInstanceError becomes a
    // PanelError naming the file, while its PanelError passes through unchanged.
    const ProcessInstance instance =
        options_.process.readInstanceFile(path, module_->Process(options_.process.id));
    const InterfaceRoutines& r = interface_->routines;
    if (r.processValidation != nullptr) {
      char16_t reason[kReasonCapacity] = {};
      // Validation runs before the import routine's presence is checked. A refusal is only
      // reported, with "refused" standing in when the routine wrote no reason.
      if (!r.processValidation(interface_->handle, instance.Handle(), reason, kReasonCapacity)) {
        ReportOnConsole(path + ": cannot import the instance: " +
                        (reason[0] != 0 ? Utf16ToUtf8(reason) : std::string("refused")));
        return;
      }
    }
    if (r.processImport == nullptr)
      throw PanelError("import: the interface cannot import instances");
    r.processImport(interface_->handle, instance.Handle());
  } catch (const ProcessInstanceError& e) {
    throw PanelError(path + ": " + e.what());
  }
}

InterfaceInstance PanelHost::Instantiate() {
  RequireLoaded("instance");
  const auto instantiate = interface_->routines.processInstantiation;
  if (instantiate == nullptr) throw PanelError("instance: the interface makes no instances");
  api_handle processHandle = nullptr;
  // The routine returns the instance and writes the handle of its process, which is then looked up
  // among the module's definitions.
  api_handle instance = instantiate(interface_->handle, &processHandle);
  if (instance == nullptr) throw PanelError("instance: the interface made no instance");
  const ProcessDefinition* process = module_->Definitions().FindProcessByHandle(processHandle);
  if (process == nullptr)
    throw PanelError("instance: the interface's instance has an unknown process");
  // Returned as a prvalue, so the non-copyable InterfaceInstance is built in place in the caller.
  return InterfaceInstance(*process, instance);
}

void PanelHost::Export(const std::string& path) {
  // The temporary from Instantiate lives until this statement ends, so the instance is destroyed
  // through its process's destruction routine right after the write, or when the write throws.
  options_.process.writeInstanceFile(path, Instantiate());
}

}  // namespace hostapp::panel
