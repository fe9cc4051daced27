/*
 * Connects a TRVXnml global run to the panel. Started and Finished are installed as the launch's
 * watch. Started publishes the run's parameters and tally for the interrupt thread and points the
 * RunHooks progress and cancel at the tally. Finished clears both and puts the summary line on the
 * console. CurrentRun is the state shared between the GUI thread and the interrupt watcher's
 * thread, and InterruptRun reads it under the same mutex.
 */
#include "hostapp/panel/program/TrvxnmlRun.h"

#include <QFileInfo>
#include <QString>

#include <chrono>
#include <cstdio>
#include <mutex>

#include "hostapp/base/TextCodec.h"
#include "hostapp/cli/InterruptWatcher.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/panel/platform/LiveRun.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/GlobalLaunch.h"
#include "hostapp/trvxnml/InterruptedWrite.h"

namespace hostapp::panel {

namespace {

// The run in progress, for the interrupt watcher's thread.
struct CurrentRun {
  // Guards the three fields below; parameters and tally are set and cleared together.
  std::mutex mutex;
  // Borrowed from the run and non-null only between Started and Finished.
  const InstanceParameters* parameters = nullptr;
  const ConversionTally* tally = nullptr;
  std::chrono::steady_clock::time_point start;
};

CurrentRun& Current() {
  static CurrentRun run;
  return run;
}

// Example: total 3, begun 2, not ended gives done 1 and the item "b.xnml (2 of 3)". Once ended
// with begun 3, done is 3 and there is no item. With begun 0, done stays 0 instead of going to -1.
RunProgress ProgressOf(const ConversionTally& tally) {
  const ConversionTally::Progress p = tally.Now();
  RunProgress shown;
  shown.total = int(p.total);
  // The last target begun is done only when the execution has ended.
  shown.done = int(p.ended || p.begun == 0 ? p.begun : p.begun - 1);
  if (!p.ended && !p.current.empty())
    shown.item = QFileInfo(QString::fromStdU16String(p.current)).fileName() + " (" +
                 QString::number(p.begun) + " of " + QString::number(p.total) + ")";
  return shown;
}

void Started(const InstanceParameters& parameters, ConversionTally& tally) {
  {
    CurrentRun& run = Current();
    // Only the three stores happen under the lock, so the interrupt thread never waits on LiveRun
    // or the hooks.
    const std::lock_guard<std::mutex> lock(run.mutex);
    run.parameters = &parameters;
    run.tally = &tally;
    run.start = std::chrono::steady_clock::now();
  }
  RunHooks& hooks = Context().run;
  // The hooks capture the tally by reference, so Finished must clear them before the tally is
  // gone.
  hooks.progress = [&tally] { return ProgressOf(tally); };
  hooks.cancel = [&tally] { tally.Cancel(); };
  if (LiveRun* live = LiveRun::Current()) live->Refresh();
}

void Finished(const GlobalRunResult& result) {
  std::chrono::steady_clock::duration took{};
  {
    CurrentRun& run = Current();
    const std::lock_guard<std::mutex> lock(run.mutex);
    took = std::chrono::steady_clock::now() - run.start;
    run.parameters = nullptr;
    run.tally = nullptr;
  }
  // Refresh runs before the hooks are cleared, so it can still read the final figures through
  // hooks.progress.
  if (LiveRun* live = LiveRun::Current()) live->Refresh();  // the last figures
  RunHooks& hooks = Context().run;
  hooks.progress = nullptr;
  hooks.cancel = nullptr;
  if (!result.Ran()) return;  // refused or never started: the reason says it all
  const double seconds = std::chrono::duration<double>(took).count();
  HostConsole::Instance().Note(Utf8ToUtf16(SummaryLine(result, seconds)));
}

}  // namespace

void InstallTrvxnmlPanelLaunch() { InstallTrvxnmlGlobalLaunch({&Started, &Finished}); }

// Example: converted 5, targets 7, seconds 12.34, cancelled gives "5 of 7 targets converted in
// 12.3 s; cancelled".
std::string SummaryLine(const GlobalRunResult& result, double seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", seconds);
  std::string line = std::to_string(result.converted) + " of " + std::to_string(result.targets) +
                     " targets converted in " + time + " s";
  if (result.cancelled) line += "; cancelled";
  return line;
}

std::string InterruptRun(int signal) {
  CurrentRun& run = Current();
  // The lock is held while the write is abandoned, so Finished cannot clear the pointers under it.
  // Checking tally is enough because parameters is set with it. With no run in progress, the empty
  // AbandonedWrite leaves only the signal's line.
  const std::lock_guard<std::mutex> lock(run.mutex);
  return InterruptionLine(InterruptWatcher::SignalName(signal),
                          run.tally != nullptr ? AbandonWrite(*run.parameters, *run.tally)
                                               : AbandonedWrite{});
}

}  // namespace hostapp::panel
