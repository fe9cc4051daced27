// The tests' main: the stand-in host's services installed as the programs
// install them (a module bound in a test resolves them), then every test.
#include <gtest/gtest.h>

#include "hostapp/loader/HostServices.h"
#include "hostapp/services/Resolver.h"

int main(int argc, char** argv) {
  hostapp::InstallHostServices(&hostapp::RegisterHostServices);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
