#include "hostapp/trvxnml/DefaultModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/base/ExecutableDirectory.h"

namespace hostapp {
namespace {

// Beside the executable first (the build tree), then the installed layout,
// bin/../lib/trvxnml; with neither present the installed place is named.
TEST(DefaultModule, TheDefaultModuleIsBesideTheExecutableOrInTheInstalledLibraryDirectory) {
  const std::string dir = ExecutableDirectory();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "test_hostapp"));
  const std::string parent = std::filesystem::path(dir).parent_path().string();
  const std::vector<std::string> expected = {dir + "/TRVXnml-pxm.so",
                                             parent + "/lib/trvxnml/TRVXnml-pxm.so"};
  EXPECT_EQ(DefaultModuleCandidates(), expected);
  ASSERT_FALSE(std::filesystem::exists(expected[0]));
  ASSERT_FALSE(std::filesystem::exists(expected[1]));
  EXPECT_EQ(DefaultModulePath(), expected[1]);
}


}  // namespace
}  // namespace hostapp
