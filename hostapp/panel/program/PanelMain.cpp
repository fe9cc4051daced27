#include "hostapp/panel/program/PanelMain.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <memory>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/HostServices.h"
#include "hostapp/panel/driver/PanelHost.h"
#include "hostapp/panel/program/OutputView.h"
#include "hostapp/panel/program/PanelApplication.h"
#include "hostapp/panel/program/TrvxnmlPanel.h"
#include "hostapp/panel/script/NameMap.h"
#include "hostapp/panel/script/ScriptRunner.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/panel/widgets/ConsolePane.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/services/Resolver.h"
#include "hostapp/trvxnml/DefaultModule.h"
#include "hostapp/trvxnml/GlobalLaunch.h"

namespace hostapp::panel {

namespace {

const char kUsage[] =
    "usage: trvxnml panel [--script FILE] [--screenshot FILE.png] [--pixel-ratio R]\n"
    "                     [--settings FILE] [--console-log FILE] [--module PATH]\n";

struct MainOptions {
  std::string script, screenshot, settings, consoleLog, module;
  double pixelRatio = 1.0;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

MainOptions ParseOptions(const std::vector<std::string>& args) {
  MainOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
      return args[++i];
    };
    if (a == "--script") o.script = value();
    else if (a == "--screenshot") o.screenshot = value();
    else if (a == "--settings") o.settings = value();
    else if (a == "--console-log") o.consoleLog = value();
    else if (a == "--module") o.module = value();
    else if (a == "--pixel-ratio") {
      const std::string& r = value();
      char* end = nullptr;
      errno = 0;
      o.pixelRatio = std::strtod(r.c_str(), &end);
      if (r.empty() || *end != '\0' || errno != 0 || !std::isfinite(o.pixelRatio) ||
          o.pixelRatio <= 0 || o.pixelRatio > 16)
        throw UsageError("--pixel-ratio needs a number above 0 and at most 16, not '" + r + "'");
    } else {
      throw UsageError(a.empty() || a[0] != '-' ? "unexpected argument '" + a + "'"
                                                : "unknown option " + a);
    }
  }
  return o;
}

std::vector<ScriptLine> ReadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError(path + ": cannot read the script: " + std::strerror(errno));
  std::stringstream text;
  text << in.rdbuf();
  try {
    std::vector<ScriptLine> lines = ParseScript(text.str());
    CheckScript(lines);
    return lines;
  } catch (const std::exception& e) {
    throw UsageError(path + ": " + e.what());
  }
}

// Ends the event loop when the user closes the tool window.
// Qt's own notices (a missing runtime folder, offscreen limits) are not the
// user's business when no one watches a window; real problems still show.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << "trvxnml panel: Qt: " << message.toStdString() << std::endl;
}

// Ctrl+C or a termination request ends the event loop like closing the
// window does, so the host still exits properly (and the geometry is saved).
int s_signalPipe[2] = {-1, -1};
void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(s_signalPipe[0], &byte, 1);
}

class CloseWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) QApplication::quit();
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int RunPanelMain(int argc, char** argv) {
  MainOptions options;
  std::vector<ScriptLine> script;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.script.empty()) script = ReadScript(options.script);
  } catch (const UsageError& e) {
    std::cerr << "trvxnml panel: " << e.what() << "\n" << kUsage;
    return 2;
  }
  const bool scripted = !options.script.empty();
  PrepareQtEnvironment(!scripted);
  if (scripted || !DisplayAvailable()) qInstallMessageHandler(&QuietQtMessages);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  ApplyHostLook(app, options.pixelRatio);
  InstallHostServices(&RegisterHostServices);
  InstallInterfaceServices(&RegisterPanelServices);
  InstallTrvxnmlGlobalLaunch();
  OfferOutputViews();
  const bool interactive = !scripted && DisplayAvailable();

  HostConsole& console = HostConsole::Instance();
  if (!options.consoleLog.empty()) {
    try {
      console.OpenRawLog(options.consoleLog);
    } catch (const std::exception& e) {
      std::cerr << "trvxnml panel: " << options.consoleLog << ": " << e.what() << "\n";
      return 2;
    }
  }
  PanelOptions panel;
  panel.modulePath = options.module.empty() ? DefaultModulePath() : options.module;
  panel.process = TrvxnmlProcess();
  panel.pixelRatio = options.pixelRatio;
  panel.settingsPath = QString::fromStdString(options.settings);
  panel.scripted = !interactive;
  PanelHost host(panel);
  try {
    host.Load();
    host.Launch();
    // Scripts name the controls by the GUIData members: a panel that does
    // not match them is refused before anything runs.
    NameMap::FromCreationLog(host.LaunchedObjects(), TrvxnmlGuiMembers());
  } catch (const PanelError& e) {
    std::cerr << "trvxnml panel: " << e.what() << "\n";
    return 2;
  } catch (const NameMapError& e) {
    std::cerr << "trvxnml panel: " << e.what() << "\n";
    return 2;
  }

  bool allRan = true;
  if (scripted) {
    ScriptRunner runner(host, TrvxnmlGuiMembers(), std::cout, std::cerr);
    allRan = runner.Run(script);
  } else if (interactive) {
    // The console sits at the bottom left of the screen, clear of the panel
    // that the module centres or puts back where it was.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect free = screen->availableGeometry();
      host.Console().move(free.left(), free.bottom() - host.Console().frameGeometry().height());
    }
    host.Console().show();
    CloseWatch watch;
    host.Window().installEventFilter(&watch);
    std::unique_ptr<QSocketNotifier> stop;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_signalPipe) == 0) {
      stop = std::make_unique<QSocketNotifier>(s_signalPipe[1], QSocketNotifier::Read);
      QObject::connect(stop.get(), &QSocketNotifier::activated, &app, &QApplication::quit);
      std::signal(SIGINT, &OnStopSignal);
      std::signal(SIGTERM, &OnStopSignal);
    }
    app.exec();
    host.Window().removeEventFilter(&watch);
  }
  if (!options.screenshot.empty()) {
    try {
      ScriptRunner(host, TrvxnmlGuiMembers(), std::cout, std::cerr)
          .RunLine({0, {"screenshot", options.screenshot}});
    } catch (const std::exception& e) {
      std::cerr << "trvxnml panel: " << e.what() << "\n";
      allRan = false;
    }
  }
  host.Unload();  // the host exits: the module saves the window geometry
  console.CloseRawLog();
  return allRan ? 0 : 1;
}

}  // namespace hostapp::panel
