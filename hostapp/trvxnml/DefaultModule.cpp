/*
 * Picks the module library path from an ordered candidate list, taking the first candidate that
 * exists.
 */
#include "hostapp/trvxnml/DefaultModule.h"

#include <filesystem>
#include <system_error>

#include "hostapp/base/ExecutableDirectory.h"

#ifndef TRVX_DEFAULT_MODULE_NAME
#define TRVX_DEFAULT_MODULE_NAME "TRVXnml-pxm.so"
#endif

namespace hostapp {

std::vector<std::string> DefaultModuleCandidates() {
  return BesideOrInstalled(TRVX_DEFAULT_MODULE_NAME, TRVX_INSTALLED_MODULE_DIR);
}

std::string DefaultModulePath() {
  const std::vector<std::string> candidates = DefaultModuleCandidates();
  for (const std::string& path : candidates) {
    std::error_code ec;
    // A filesystem error counts as absent, so that candidate is skipped.
    if (std::filesystem::exists(path, ec)) return path;
  }
  // The last candidate is the installed place.
  return candidates.back();
}

}  // namespace hostapp
