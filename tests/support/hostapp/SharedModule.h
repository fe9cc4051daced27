// The built TRVXnml module library for tests of the host side. A library's
// globals exist once per process while it is loaded, so every test of a test
// program shares one load: made on first use, dropped when the program ends
// or on request.
#ifndef TRVX_TESTS_SUPPORT_HOSTAPP_SHAREDMODULE_H
#define TRVX_TESTS_SUPPORT_HOSTAPP_SHAREDMODULE_H

#include "hostapp/loader/ModuleLoader.h"

namespace hostapp::test {

// The shared load of TRVX_TEST_MODULE_PATH. Throws ModuleLoadError.
LoadedModule& SharedModule();

// Unloads the shared load now, for tests that load the library themselves;
// the next SharedModule() loads it again.
void ReleaseSharedModule();

}  // namespace hostapp::test

#endif
