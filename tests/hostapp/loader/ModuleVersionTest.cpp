// The module's version string read as people write versions, as both
// programs' --version lines show it.
#include "hostapp/loader/ModuleVersion.h"

#include <gtest/gtest.h>

namespace hostapp {
namespace {

TEST(ModuleVersion, ReadsMajorMinorReleaseAndANonZeroBuild) {
  const struct {
    const char* raw;
    const char* shown;
  } cases[] = {
      {"PIXINSIGHT_MODULE_VERSION_1.0.5.0.eng", "1.0.5"},
      {"PIXINSIGHT_MODULE_VERSION_1.0.5.0", "1.0.5"},
      {"PIXINSIGHT_MODULE_VERSION_1.0.5.2.eng", "1.0.5.2"},
      {"PIXINSIGHT_MODULE_VERSION_12.34.56.000", "12.34.56"},
      // A build number beyond any integer type is still a number to show.
      {"PIXINSIGHT_MODULE_VERSION_1.0.5.99999999999999999999999", "1.0.5.99999999999999999999999"},
      // Any other shape is shown as it is.
      {"PIXINSIGHT_MODULE_VERSION_1.0.5", "PIXINSIGHT_MODULE_VERSION_1.0.5"},
      {"PIXINSIGHT_MODULE_VERSION_1.x.5.0", "PIXINSIGHT_MODULE_VERSION_1.x.5.0"},
      {"1.0.5", "1.0.5"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableModuleVersion(c.raw), c.shown) << c.raw;
}

}  // namespace
}  // namespace hostapp
