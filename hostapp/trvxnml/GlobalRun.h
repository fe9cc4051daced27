// One global execution of the TRVXnml process, as `trvxnml convert` and the
// panel's global apply run it: a new instance in the loaded module, the
// parameters written into it, then the platform's global sequence
// (validation, before, execution, after). Both callers go through here so that
// they produce the same files, console text and outcome.
//
// Runs on the calling thread; the module's console text goes to the host
// console. Not thread-safe: one run at a time, on the thread that loaded the
// module.
#ifndef TRVX_HOSTAPP_TRVXNML_GLOBALRUN_H
#define TRVX_HOSTAPP_TRVXNML_GLOBALRUN_H

#include <cstddef>
#include <string>

#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/trvxnml/ConversionTally.h"
#include "hostapp/trvxnml/InstanceParameters.h"
#include "hostapp/trvxnml/RunCheck.h"

namespace hostapp {

struct GlobalRunResult {
  enum class Outcome {
    Succeeded,
    Refused,    // the validation routine said no; `message` is the module's reason
    Failed,     // the before-execution or the execution routine said no
    Unusable,   // the process, an instance of it or its parameters could not be set up
    NotLoaded,  // the module library could not be loaded
  };
  Outcome outcome = Outcome::NotLoaded;
  // What to tell the user (UTF-8): the refusal reason, or the error that kept
  // the run from starting; empty when the module has already said it all.
  std::string message;
  // When the execution ran (Succeeded or Failed): the rows, and how many of
  // them produced their output file (ConversionTally.h); else both 0. A
  // prepared run (RunPrepared) counts the rows its check left out among the
  // targets, as not converted.
  size_t targets = 0;
  size_t converted = 0;
  // The execution was stopped by a Cancel on its tally (ConversionTally.h);
  // the outcome is then Failed.
  bool cancelled = false;

  bool Succeeded() const { return outcome == Outcome::Succeeded; }
  // Whether the execution routine ran, to its end or into an error.
  bool Ran() const { return outcome == Outcome::Succeeded || outcome == Outcome::Failed; }
  // `trvxnml convert`'s exit status: 0 succeeded with every target
  // converted, 3 succeeded with one or more targets producing no file (the
  // module still calls that a success), 1 refused or failed, 2 when nothing
  // could run.
  int ExitStatus() const;
};

// Creates an instance of the TRVXnml process in `module`, writes the writable
// `parameters` into it and runs it globally. The instance is destroyed before
// returning; the module stays loaded. Never throws for what the module or its
// process refuses: that is the result.
// The execution's console lines feed `tally` when one is given, so that
// another thread can ask it what is being written while the run goes on;
// otherwise a tally of the run's own.
// REQUIRES: `module` is loaded; `tally`, if any, was made for `parameters`
// and is fresh.
GlobalRunResult RunGlobally(const LoadedModule& module, const InstanceParameters& parameters,
                            ConversionTally* tally = nullptr);
// The same with the process already found. REQUIRES: `process` is the
// TRVXnml process of a loaded module.
GlobalRunResult RunGlobally(const ProcessDefinition& process, const InstanceParameters& parameters,
                            ConversionTally* tally = nullptr);

// Loads the module library at `modulePath`, RunGlobally, then unloads it
// (also after a failed run). NotLoaded, with the loader's message, when the
// library cannot be loaded.
GlobalRunResult LoadAndRunGlobally(const std::string& modulePath,
                                   const InstanceParameters& parameters,
                                   ConversionTally* tally = nullptr);

// The run of rows checked by PrepareRun (RunCheck.h): the rows that passed
// run globally; the result counts every row checked. When none passed, the
// module is not asked to run (it would say that no targets are defined) and
// the result is Succeeded with 0 of the rows converted. A run the check
// refused is Unusable with the refusal as its message.
// REQUIRES: as RunGlobally; `tally`, if any, was made for `run.runnable`.
GlobalRunResult RunPrepared(const ProcessDefinition& process, const PreparedRun& run,
                            ConversionTally* tally = nullptr);
// Loads the module library, RunPrepared, unloads it; NotLoaded as
// LoadAndRunGlobally.
GlobalRunResult LoadAndRunPrepared(const std::string& modulePath, const PreparedRun& run,
                                   ConversionTally* tally = nullptr);

}  // namespace hostapp

#endif
