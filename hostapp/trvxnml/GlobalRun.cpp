/*
 * Runs one global execution and turns its outcome into a GlobalRunResult. RunPrepared handles the
 * check's refusal and the case where every row was skipped; RunGlobally creates the instance,
 * writes the parameters and executes while ConsoleHooks route each console write through the
 * tally's gate and observer. The Load variants wrap either one in a module load and unload. Counts
 * are filled in from the tally only for runs that executed.
 */
#include "hostapp/trvxnml/GlobalRun.h"

#include <memory>
#include <optional>

#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ProcessInstance.h"
#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/ExitStatus.h"

namespace hostapp {

namespace {

// Installs a console write observer and write gate for its lifetime, and
// puts back the ones it replaced.
class ConsoleHooks {
 public:
  // The observer is set before the gate, following member order; the destructor restores the gate
  // first, the reverse order.
  ConsoleHooks(HostConsole::WriteObserver observer, HostConsole::WriteGate gate)
      : previousObserver_(HostConsole::Instance().SetWriteObserver(std::move(observer))),
        previousGate_(HostConsole::Instance().SetWriteGate(std::move(gate))) {}
  ~ConsoleHooks() {
    HostConsole::Instance().SetWriteGate(std::move(previousGate_));
    HostConsole::Instance().SetWriteObserver(std::move(previousObserver_));
  }
  ConsoleHooks(const ConsoleHooks&) = delete;
  ConsoleHooks& operator=(const ConsoleHooks&) = delete;

 private:
  HostConsole::WriteObserver previousObserver_;
  HostConsole::WriteGate previousGate_;
};

// A run that could not be set up: Unusable, with why. No execution will
// feed `tally`, if any.
GlobalRunResult Unusable(std::string message, ConversionTally* tally) {
  GlobalRunResult result;
  result.outcome = GlobalRunResult::Outcome::Unusable;
  result.message = std::move(message);
  if (tally != nullptr) tally->EndExecution();
  return result;
}

}  // namespace

int GlobalRunResult::ExitStatus() const {
  switch (outcome) {
    // Example: 5 targets, 4 converted gives 3; 5 of 5 gives 0. A prepared run whose rows were all
    // skipped also gives 3.
    case Outcome::Succeeded: return converted < targets ? kExitIncomplete : kExitOk;
    case Outcome::Refused:
    case Outcome::Failed: return kExitFailed;
    case Outcome::Unusable:
    case Outcome::NotLoaded: return kExitUsage;
  }
  // Reached only for a value outside the enumerators.
  return kExitUsage;
}

GlobalRunResult RunGlobally(const LoadedModule& module, const InstanceParameters& parameters,
                            ConversionTally* tally) {
  const ProcessDefinition* process = nullptr;
  try {
    process = &module.Process(kTRVXnmlProcessId);
  } catch (const ProcessInstanceError& e) {
    // A missing process becomes Unusable and ends the tally.
    return Unusable(e.what(), tally);
  }
  return RunGlobally(*process, parameters, tally);
}

GlobalRunResult RunGlobally(const ProcessDefinition& process, const InstanceParameters& parameters,
                            ConversionTally* watched) {
  GlobalRunResult result;
  std::optional<ConversionTally> own;
  // own is built only when no tally is given and lives until return, so the reference stays valid
  // for the hooks and the counts.
  ConversionTally& tally = watched != nullptr ? *watched : own.emplace(parameters);
  try {
    ProcessInstance instance = ProcessInstance::Create(process);
    WriteInstanceParameters(instance, parameters);
    GlobalExecutionResult execution;
    {
      const ConsoleHooks hooks(
          // The execution's own lines; a worker thread's text is not about targets.
          [&tally](std::u16string_view text, bool, bool workerThread) {
            // The second flag is ignored; only the execution thread's writes move the tally.
            if (!workerThread) tally.Observe(text);
          },
          // A user's Cancel ends the execution at the next target's beginning.
          [&tally](std::u16string_view text, bool workerThread) {
            if (!workerThread) return tally.Admit(text);
            // Worker threads are never refused; after a refusal their text is swallowed along with
            // the rest.
            return tally.Cancelled() ? HostConsole::Verdict::Swallow
                                     : HostConsole::Verdict::Accept;
          });
      // The hooks go out of scope right after this call, also when it throws, so the previous
      // observer and gate come back before any result is built.
      execution = instance.ExecuteGlobal();
    }
    switch (execution.outcome) {
      case GlobalExecutionResult::Outcome::Succeeded:
        result.outcome = GlobalRunResult::Outcome::Succeeded;
        break;
      case GlobalExecutionResult::Outcome::Refused:
        result.outcome = GlobalRunResult::Outcome::Refused;
        result.message =
            execution.reason.empty() ? "execution refused" : Utf16ToUtf8(execution.reason);
        break;
      case GlobalExecutionResult::Outcome::NotStarted:
      // Both map to Failed with an empty message.
      case GlobalExecutionResult::Outcome::Failed:
        // The module has reported why on its console.
        result.outcome = GlobalRunResult::Outcome::Failed;
        break;
    }
  } catch (const ProcessInstanceError& e) {
    result.outcome = GlobalRunResult::Outcome::Unusable;
    result.message = e.what();
  }
  // Ended before counting, so Writing already returns nothing when Converted stats the files.
  tally.EndExecution();
  if (result.Ran()) {
    result.targets = tally.Targets();
    // Success lets the newest target count; a failed run drops it unless a cancel refusal marked
    // its end.
    result.converted = tally.Converted(result.Succeeded());
    result.cancelled = tally.Cancelled();
  }
  return result;
}

namespace {

// Loads the library at `modulePath` and runs `run` on its TRVXnml process,
// then unloads it.
template <typename Run>
GlobalRunResult WithLoadedModule(const std::string& modulePath, ConversionTally* tally, Run run) {
  std::unique_ptr<LoadedModule> module;
  try {
    module = LoadedModule::Load(modulePath);
  } catch (const ModuleLoadError& e) {
    GlobalRunResult result;
    result.outcome = GlobalRunResult::Outcome::NotLoaded;
    result.message = e.what();
    return result;
  }
  GlobalRunResult result;
  try {
    // A missing process becomes Unusable here; errors from the run itself come back as its result.
    result = run(module->Process(kTRVXnmlProcessId));
  } catch (const ProcessInstanceError& e) {
    result = Unusable(e.what(), tally);
  }
  module->Unload();
  return result;
}

}  // namespace

GlobalRunResult LoadAndRunGlobally(const std::string& modulePath,
                                   const InstanceParameters& parameters, ConversionTally* tally) {
  return WithLoadedModule(modulePath, tally, [&](const ProcessDefinition& process) {
    return RunGlobally(process, parameters, tally);
  });
}

GlobalRunResult RunPrepared(const ProcessDefinition& process, const PreparedRun& run,
                            ConversionTally* tally) {
  // The check's refusal runs nothing.
  if (!run.refusal.empty()) return Unusable(run.refusal, tally);
  GlobalRunResult result;
  // Example: 3 rows, all skipped, gives Succeeded with 3 targets and 0 converted (exit status 3).
  // With 0 rows the module is still asked, and its own validation answers.
  if (run.runnable.targetItems.empty() && run.rows > 0) {
    result.outcome = GlobalRunResult::Outcome::Succeeded;
    result.targets = run.rows;
    if (tally != nullptr) tally->EndExecution();
    return result;
  }
  result = RunGlobally(process, run.runnable, tally);
  // Skipped rows count as targets but never as converted: 4 rows with 1 skipped and 2 converted
  // give 2 of 4.
  if (result.Ran()) result.targets += run.skipped.size();
  return result;
}

GlobalRunResult LoadAndRunPrepared(const std::string& modulePath, const PreparedRun& run,
                                   ConversionTally* tally) {
  return WithLoadedModule(modulePath, tally, [&](const ProcessDefinition& process) {
    return RunPrepared(process, run, tally);
  });
}

}  // namespace hostapp
