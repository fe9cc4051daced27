// Where the programs look for the TRVXnml module library when no --module
// is given.
#ifndef TRVX_HOSTAPP_TRVXNML_DEFAULTMODULE_H
#define TRVX_HOSTAPP_TRVXNML_DEFAULTMODULE_H

#include <string>
#include <vector>

namespace hostapp {

// Where the module library (TRVX_DEFAULT_MODULE_NAME) is looked for, in
// order: beside the executable (the build tree), then in
// TRVX_INSTALLED_MODULE_DIR relative to the executable's directory (an
// installation: bin/ and lib/trvxnml/ under one prefix, wherever it is).
std::vector<std::string> DefaultModuleCandidates();

// The first candidate that exists; the installed place when none does, so
// that the load error names where an installation puts the module.
std::string DefaultModulePath();

}  // namespace hostapp

#endif
