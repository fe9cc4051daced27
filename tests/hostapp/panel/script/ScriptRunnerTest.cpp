// The runner names the launched panel's controls by the interface's GUIData
// members; a table that does not match the panel is refused with NameMap's
// own line, which `trvxnml panel` prints before any script action runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hostapp/panel/script/ScriptRunner.h"
#include "tests/support/panel/PanelHostFixture.h"

namespace hostapp::panel::testing {
namespace {

class ScriptRunnerNames : public PanelHostFixture {};

TEST_F(ScriptRunnerNames, TheMembersNameTheLaunchedControls) {
  std::ostringstream out, err;
  ScriptRunner runner(*host_, TrvxnmlGuiMembers(), out, err);
  const NamedObject* add = runner.Names().Find("AddFiles_PushButton");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->handle, names_.Find("AddFiles_PushButton")->handle);
  EXPECT_EQ(runner.Names().ControlNames(), names_.ControlNames());
}

TEST_F(ScriptRunnerNames, ATableThatDoesNotMatchThePanelIsRefusedWithNameMapsLine) {
  const std::vector<GuiMember> members = {{"Global_Sizer", MemberClass::Label}};
  std::string expected;
  try {
    NameMap::FromCreationLog(host_->LaunchedObjects(), members);
  } catch (const NameMapError& e) {
    expected = e.what();
  }
  ASSERT_EQ(expected.rfind("cannot name the panel's controls: Global_Sizer should be ", 0), 0u)
      << expected;

  std::ostringstream out, err;
  ScriptRunner runner(*host_, members, out, err);
  try {
    runner.Names();
    ADD_FAILURE() << "a table that does not match was taken";
  } catch (const PanelError& e) {
    EXPECT_EQ(e.what(), expected);
  }
}

}  // namespace
}  // namespace hostapp::panel::testing
