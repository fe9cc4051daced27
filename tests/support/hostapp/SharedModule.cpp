/*
 * Keeps one LoadedModule in a function-local slot, loaded on the first SharedModule call and reset
 * either by ReleaseSharedModule or by a gtest environment after all tests.
 */
#include "tests/support/hostapp/SharedModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace hostapp::test {

namespace {

std::unique_ptr<LoadedModule>& Slot() {
  static std::unique_ptr<LoadedModule> module;
  return module;
}

class UnloadAtExit : public ::testing::Environment {
 public:
  void TearDown() override { Slot().reset(); }
};
// Registered during static initialisation; resetting an empty slot does nothing.
const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new UnloadAtExit);

}  // namespace

LoadedModule& SharedModule() {
  // If Load throws, the slot stays empty and the next call tries again.
  if (!Slot()) Slot() = LoadedModule::Load(TRVX_TEST_MODULE_PATH);
  return *Slot();
}

void ReleaseSharedModule() { Slot().reset(); }

}  // namespace hostapp::test
