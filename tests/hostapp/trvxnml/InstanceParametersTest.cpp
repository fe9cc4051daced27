// The TRVXnml process's parameters as one value, against the built module
// library through the tests' shared load of it.
#include "hostapp/trvxnml/InstanceParameters.h"

#include <gtest/gtest.h>

#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/loader/ProcessInstance.h"
#include "tests/support/hostapp/SharedModule.h"

namespace hostapp {
namespace {

LoadedModule& Module() { return test::SharedModule(); }

TEST(InstanceParameters, ANewInstanceReadsTheDefaults) {
  ProcessInstance i = ProcessInstance::Create(Module().Process("TRVXnml"));
  InstanceParameters expected;  // 0 rows, empty directory, false, true, true, 5.0
  EXPECT_EQ(ReadInstanceParameters(i), expected);
}

TEST(InstanceParameters, ParametersRoundTripThroughTheExchange) {
  ProcessInstance i = ProcessInstance::Create(Module().Process("TRVXnml"));
  InstanceParameters written;
  written.targetItems = {{u"/data/xnml_a.xisf", u""},
                         {u"/donn\u00e9es/xnml_\u00e9t\u00e9 \u20ac.xisf", u"/out/\U0001D11E.xnml"},
                         {u"", u"/out/explicit.xnml"}};
  written.outputDirectory = u"/sortie/r\u00e9p";
  written.overwriteExistingFiles = true;
  written.useWeightPostfix = false;
  WriteInstanceParameters(i, written);
  EXPECT_EQ(ReadInstanceParameters(i), written);

  // Fewer rows replace all old ones; empty strings read back empty.
  written.targetItems = {{u"x", u""}};
  written.outputDirectory.clear();
  WriteInstanceParameters(i, written);
  EXPECT_EQ(ReadInstanceParameters(i), written);
}

}  // namespace
}  // namespace hostapp
