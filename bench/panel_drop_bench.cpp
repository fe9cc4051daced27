// One drop of a folder holding 10,000 targets on the panel's target list, as
// a user makes it: a real Qt drop on the list's viewport, the module's
// handler (folder scan, filter, sort, list rebuild) and the list repainted.
// Each iteration starts from an empty list (Clear, not timed).
//
//   bash scripts/bench.sh --panel [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

#include "hostapp/loader/HostServices.h"
#include "hostapp/panel/driver/PanelHost.h"
#include "hostapp/panel/objects/ControlObject.h"
#include "hostapp/panel/program/PanelApplication.h"
#include "hostapp/panel/program/TrvxnmlPanel.h"
#include "hostapp/panel/script/InputSimulator.h"
#include "hostapp/panel/script/NameMap.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/panel/widgets/TreeBoxView.h"
#include "hostapp/services/Resolver.h"

namespace {

using namespace hostapp::panel;

constexpr int kTargets = 10000;

QString g_folder;
NameMap g_names;

QWidget& Named(const char* name) {
  return *static_cast<ControlObject*>(g_names.Find(name)->handle)->Widget();
}

TreeBoxView& Tree() {
  return *static_cast<ControlObject*>(g_names.Find("TargetImages_TreeBox")->handle)->Tree();
}

void BM_DropFolderOfTargets(benchmark::State& state) {
  TreeBoxView& tree = Tree();
  for (auto _ : state) {
    state.PauseTiming();
    input::Click(Named("Clear_PushButton"));
    QApplication::processEvents();
    state.ResumeTiming();

    input::DropFiles(*tree.viewport(), {g_folder});
    tree.viewport()->repaint();  // shown: painted now, not later
    QApplication::processEvents();

    state.PauseTiming();
    if (tree.Model().Children(nullptr).size() != size_t(kTargets) ||
        tree.model()->rowCount() != kTargets)
      state.SkipWithError("the drop did not list every target");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_DropFolderOfTargets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  PrepareQtEnvironment(false);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  ApplyHostLook(app, 1.0);
  hostapp::InstallHostServices(&hostapp::RegisterHostServices);
  hostapp::InstallInterfaceServices(&RegisterPanelServices);
  benchmark::Initialize(&argc, argv);

  const QString root = QDir::tempPath() + "/trvxnml-panel-bench-" + QString::number(::getpid());
  g_folder = root + "/targets";
  QDir().mkpath(g_folder);
  for (int i = 0; i < kTargets; ++i) {
    // Empty files: a drop takes names, it does not open the files.
    QFile f(g_folder + QString("/xnml_%1.xisf").arg(i, 5, 10, QChar('0')));
    if (!f.open(QIODevice::WriteOnly)) {
      std::fprintf(stderr, "panel bench: cannot write %s\n", qPrintable(f.fileName()));
      return 1;
    }
  }
  int status = 0;
  {
    PanelOptions options;
    options.modulePath = TRVX_BENCH_MODULE_PATH;
    options.process = TrvxnmlProcess();
    options.settingsPath = root + "/settings.ini";
    options.scripted = true;
    options.echoConsole = false;
    PanelHost host(options);
    try {
      host.Load();
      host.Launch();
      g_names = NameMap::FromCreationLog(host.LaunchedObjects(), TrvxnmlGuiMembers());
      benchmark::RunSpecifiedBenchmarks();
    } catch (const std::runtime_error& e) {  // PanelError, NameMapError
      std::fprintf(stderr, "panel bench: %s\n", e.what());
      status = 1;
    }
    g_names = {};
  }
  benchmark::Shutdown();
  QDir(root).removeRecursively();
  return status;
}
