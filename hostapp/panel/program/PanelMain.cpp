#include "hostapp/panel/program/PanelMain.h"

#include <QApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostapp/cli/InterruptWatcher.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/HostServices.h"
#include "hostapp/panel/driver/PanelHost.h"
#include "hostapp/panel/platform/HostSettings.h"
#include "hostapp/panel/platform/LiveRun.h"
#include "hostapp/panel/program/OutputView.h"
#include "hostapp/panel/program/PanelApplication.h"
#include "hostapp/panel/program/ProgramOptions.h"
#include "hostapp/panel/program/ProgramVersion.h"
#include "hostapp/panel/program/TrvxnmlPanel.h"
#include "hostapp/panel/program/TrvxnmlRun.h"
#include "hostapp/panel/script/ScriptFile.h"
#include "hostapp/panel/script/ScriptRunner.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/services/Resolver.h"
#include "hostapp/trvxnml/ConsoleLog.h"
#include "hostapp/trvxnml/DefaultModule.h"

namespace hostapp::panel {

namespace {

// Throws ScriptFileError for a file that is no script to read (one line
// says it all), UsageError for a script that does not parse.
std::vector<ScriptLine> ReadScript(const std::string& path) {
  const std::string text = ReadScriptFile(path);
  try {
    std::vector<ScriptLine> lines = ParseScript(text);
    CheckScript(lines);
    return lines;
  } catch (const std::exception& e) {
    throw UsageError(path + ": " + e.what());
  }
}

// Qt's own notices (a missing runtime folder, offscreen limits, a display it
// could not open) are not the user's business when no one watches a window
// or when the host says it in its own words; real problems still show.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << "trvxnml panel: Qt: " << message.toStdString() << std::endl;
}

// Ctrl+C or a termination request ends the event loop like closing the
// window does, so the host still exits properly (and the geometry is saved);
// a run in progress is cancelled first and ends after its current target.
int s_signalPipe[2] = {-1, -1};
void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(s_signalPipe[0], &byte, 1);
}

void StopOnSignal(QApplication& app) {
  if (LiveRun* live = LiveRun::Current()) live->RequestCancel();
  app.quit();
}

// Ends the event loop when the user closes the tool window.
class CloseWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) QApplication::quit();
    return QObject::eventFilter(watched, event);
  }
};

// One line: nothing else is wrong with the command.
int NoDisplay() {
  std::cerr << "trvxnml panel: " << kNoDisplay << "\n";
  return 2;
}

int Usage(const std::string& message) {
  std::cerr << "trvxnml panel: " << message << "\n" << kPanelUsage;
  return 2;
}

}  // namespace

int RunPanelMain(int argc, char** argv) {
  ProgramOptions options;
  std::vector<ScriptLine> script;
  try {
    options = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << kPanelUsage << "\n" << kPanelHelp;
      return 0;
    }
    if (options.version) return PrintVersion(options.module, std::cout, std::cerr);
    if (!options.script.empty()) script = ReadScript(options.script);
  } catch (const UsageError& e) {
    return Usage(e.what());
  } catch (const ScriptFileError& e) {
    std::cerr << "trvxnml panel: " << e.what() << "\n";
    return 2;
  }
  const bool scripted = !options.script.empty();
  // A window without a display would wait for a user who cannot see it.
  if (!scripted && options.screenshot.empty() && !DisplayAvailable()) return NoDisplay();

  // A panel nobody watches ends on a signal as an interrupted `convert`
  // does, leaving no partial output. The watcher blocks the signals before
  // Qt or the module start a thread, so that every thread inherits that.
  const bool wantDisplay = !scripted && DisplayAvailable();
  std::optional<InterruptWatcher> watcher;
  if (!wantDisplay)
    watcher.emplace([](int signal) {
      std::cerr << "trvxnml panel: " << InterruptRun(signal) << std::endl;
    });

  PrepareQtEnvironment(wantDisplay);
  qInstallMessageHandler(&QuietQtMessages);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // Qt falls back to offscreen when the display cannot be opened.
  const bool interactive = wantDisplay && OnDisplay();
  if (wantDisplay && !interactive && options.screenshot.empty()) return NoDisplay();
  if (interactive) qInstallMessageHandler(nullptr);
  ApplyHostLook(app, options.pixelRatio);
  InstallHostServices(&RegisterHostServices);
  InstallInterfaceServices(&RegisterPanelServices);
  InstallTrvxnmlPanelLaunch();
  OfferOutputViews();

  // Settings are written over the file: refused before anything is
  // written when it is not a settings file this host can read.
  const QString settingsPath = options.settings.empty()
                                   ? HostSettings::DefaultPath()
                                   : QString::fromStdString(options.settings);
  if (const std::string problem = HostSettings::Problem(settingsPath); !problem.empty()) {
    std::cerr << "trvxnml panel: " << settingsPath.toStdString()
              << ": cannot use it as the settings file: " << problem << "\n";
    return 2;
  }

  HostConsole& console = HostConsole::Instance();
  if (!options.consoleLog.empty()) {
    try {
      OpenConsoleLog(options.consoleLog);
    } catch (const ConsoleLogError& e) {
      std::cerr << "trvxnml panel: " << e.what() << "\n";
      return 2;
    }
  }
  PanelOptions panel;
  panel.modulePath = options.module.empty() ? DefaultModulePath() : options.module;
  panel.process = TrvxnmlProcess();
  panel.pixelRatio = options.pixelRatio;
  panel.settingsPath = settingsPath;
  panel.scripted = !interactive;
  PanelHost host(panel);
  ScriptRunner runner(host, TrvxnmlGuiMembers(), std::cout, std::cerr);
  try {
    host.Load();
    host.Launch();
    // Scripts name the controls by the GUIData members: a panel that does
    // not match them is refused before anything runs.
    runner.Names();
  } catch (const PanelError& e) {
    std::cerr << "trvxnml panel: " << e.what() << "\n";
    return 2;
  }

  bool allRan = true;
  if (scripted) {
    allRan = runner.Run(script);
  } else if (interactive) {
    host.ShowConsoleBesideWindow();
    CloseWatch watch;
    host.Window().installEventFilter(&watch);
    std::unique_ptr<QSocketNotifier> stop;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_signalPipe) == 0) {
      stop = std::make_unique<QSocketNotifier>(s_signalPipe[1], QSocketNotifier::Read);
      QObject::connect(stop.get(), &QSocketNotifier::activated, &app,
                       [&app] { StopOnSignal(app); });
      std::signal(SIGINT, &OnStopSignal);
      std::signal(SIGTERM, &OnStopSignal);
    }
    app.exec();
    host.Window().removeEventFilter(&watch);
  }
  if (!options.screenshot.empty()) {
    try {
      runner.RunLine({0, {"screenshot", options.screenshot}});
    } catch (const std::exception& e) {
      std::cerr << "trvxnml panel: " << e.what() << "\n";
      allRan = false;
    }
  }
  host.Unload();  // the host exits: the module saves the window geometry
  console.CloseRawLog();
  if (const std::string& error = host.Settings().WriteError(); !error.empty()) {
    std::cerr << "trvxnml panel: " << settingsPath.toStdString()
              << ": cannot write the settings: " << error << "\n";
    allRan = false;
  }
  return allRan ? 0 : 1;
}

}  // namespace hostapp::panel
