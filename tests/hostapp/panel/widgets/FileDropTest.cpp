// File drags and drops through real Qt events: the drag callback decides,
// a refused drag delivers no drop, and the drop's keys are current.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "hostapp/panel/script/InputSimulator.h"
#include "hostapp/panel/widgets/FileDropFilter.h"
#include "hostapp/panel/widgets/Modifiers.h"

namespace hostapp::panel {
namespace {

// Each test gets a line edit with a drop filter. The drag callback records the host's proposed
// decision and then accepts only single-file drags; the drop callback records the paths and the
// host modifier mask at the moment of the drop.
class FileDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    filter_ = new FileDropFilter(&edit_);
    filter_->SetDragCallback([this](const QStringList& paths, QPoint, bool& accept) {
      dragged_ = paths;
      hostDecision_ = accept;
      // Overwriting accept makes this callback the decider: one path accepts, two or more refuse.
      accept = paths.size() == 1;
    });
    filter_->SetDropCallback([this](const QStringList& paths, QPoint) {
      dropped_ = paths;
      modifiersAtDrop_ = CurrentHostModifiers();
    });
  }

  QLineEdit edit_;
  FileDropFilter* filter_ = nullptr;
  QStringList dragged_, dropped_;
  bool hostDecision_ = false;
  // A starting value no test expects, so a drop callback that never ran cannot pass as a match.
  uint32_t modifiersAtDrop_ = 0xffff;
};

TEST_F(FileDropTest, TheDragCallbackDecides) {
  EXPECT_TRUE(input::DragFiles(edit_, {"/tmp/one"}));
  EXPECT_EQ(dragged_, QStringList{"/tmp/one"});
  EXPECT_TRUE(hostDecision_) << "with a drop callback the host would accept";
  // Two paths make the callback refuse, so the simulated drag reports false.
  EXPECT_FALSE(input::DragFiles(edit_, {"/tmp/one", "/tmp/two"}));
  EXPECT_TRUE(dropped_.isEmpty()) << "dragging drops nothing";
}

TEST_F(FileDropTest, ARefusedDragDeliversNoDrop) {
  // Two paths are refused at the drag stage, so the drop callback never runs and dropped_ stays
  // empty.
  EXPECT_FALSE(input::DropFiles(edit_, {"/a", "/b"}));
  EXPECT_TRUE(dropped_.isEmpty());
  EXPECT_TRUE(input::DropFiles(edit_, {"/a b/c"}));
  EXPECT_EQ(dropped_, QStringList{"/a b/c"});
  EXPECT_TRUE(edit_.text().isEmpty()) << "the line edit's own text drop must not happen";
}

TEST_F(FileDropTest, CtrlSetsTheMetaBitDuringTheDrop) {
  ASSERT_TRUE(input::DropFiles(edit_, {"/a"}, Qt::ControlModifier));
  // Control raises both the control and the meta bit, the same mapping the HostModifiers test
  // below checks without events.
  EXPECT_EQ(modifiersAtDrop_, kModifierControl | kModifierMeta);
  ASSERT_TRUE(input::DropFiles(edit_, {"/a"}, Qt::ShiftModifier));
  EXPECT_EQ(modifiersAtDrop_, kModifierShift);
  ASSERT_TRUE(input::DropFiles(edit_, {"/a"}));
  EXPECT_EQ(modifiersAtDrop_, 0u);
}

TEST(Modifiers, MaskOfQtModifiers) {
  EXPECT_EQ(HostModifiers(Qt::NoModifier), 0u);
  EXPECT_EQ(HostModifiers(Qt::ControlModifier), kModifierControl | kModifierMeta);
  EXPECT_EQ(HostModifiers(Qt::ShiftModifier | Qt::AltModifier), kModifierShift | kModifierAlt);
  EXPECT_EQ(HostModifiers(Qt::MetaModifier), 0u) << "the Super key sets no bit";
}

}  // namespace
}  // namespace hostapp::panel
