// The exit statuses of `trvxnml`, shared by its commands (hostapp/cli) and
// by the run of the module that decides the status of `convert`
// (GlobalRunResult).
#ifndef TRVX_HOSTAPP_TRVXNML_EXITSTATUS_H
#define TRVX_HOSTAPP_TRVXNML_EXITSTATUS_H

namespace hostapp {

enum ExitStatus {
  kExitOk = 0,
  kExitFailed = 1,  // the command ran and failed, or the module refused the run
  kExitUsage = 2,   // bad arguments, an unusable instance file, or a module that cannot be loaded
  kExitIncomplete = 3,     // `convert` ran to its end, but one or more targets produced no file
  kExitSignalBase = 128,   // plus N: `convert` or `sample` was interrupted by signal N
};

}  // namespace hostapp

#endif
