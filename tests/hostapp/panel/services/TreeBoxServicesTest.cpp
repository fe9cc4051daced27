// The tree box services: nodes kept in insertion order while the view sorts,
// node handles that end with their nodes, selection and current node, and
// activation reported with the node's handle.
#include <gtest/gtest.h>

#include "hostapp/panel/objects/ControlObject.h"
#include "hostapp/panel/widgets/TreeBoxView.h"
#include "tests/support/panel/HostCalls.h"

namespace hostapp::panel {
namespace {

using trvx::test::LastHostErrorText;

class TreeBoxServices : public ::testing::Test {
 protected:
  // Each test starts with a two-column tree whose column 0 is hidden, sorted on column 1, and
  // allowing several selected nodes.
  void SetUp() override {
    tree = HOST(TreeBox, CreateTreeBox)(nullptr);
    ASSERT_TRUE(HOST(TreeBox, SetTreeBoxNumberOfColumns)(tree, 2));
    ASSERT_TRUE(HOST(TreeBox, SetTreeBoxHeaderText)(tree, 0, u"Path"));
    ASSERT_TRUE(HOST(TreeBox, SetTreeBoxHeaderText)(tree, 1, u"Filename"));
    ASSERT_TRUE(HOST(TreeBox, SetTreeBoxColumnVisible)(tree, 0, 0));
    ASSERT_TRUE(HOST(TreeBox, SetTreeBoxHeaderSortingEnabled)(tree, 1));
    ASSERT_TRUE(HOST(TreeBox, SortTreeBox)(tree, 1, 1));
    ASSERT_TRUE(HOST(TreeBox, SetTreeBoxMultipleNodeSelectionEnabled)(tree, 1));
  }
  void TearDown() override { HOST(Global, DestroyObject)(tree); }

  // Creates a node, fills column 1 and appends it at the end (-1). Failures are reported, but the
  // handle is returned anyway.
  api_handle Append(const char16_t* name) {
    api_handle node = HOST(TreeBox, CreateTreeBoxNode)(tree);
    EXPECT_TRUE(HOST(TreeBox, SetTreeBoxNodeColText)(node, 1, name));
    EXPECT_TRUE(HOST(TreeBox, InsertTreeBoxNode)(tree, -1, node)) << LastHostErrorText();
    return node;
  }
  int32_t Count() {
    // Starts at -1 so a call that never writes the count is visible.
    int32_t n = -1;
    EXPECT_TRUE(HOST(TreeBox, GetTreeBoxChildCount)(tree, &n));
    return n;
  }
  TreeBoxView& View() { return *static_cast<ControlObject*>(tree)->Tree(); }

  api_handle tree = nullptr;
};

TEST_F(TreeBoxServices, ChildIndicesFollowInsertionNotDisplay) {
  api_handle c = Append(u"c");
  api_handle a = Append(u"a");
  int32_t index = -1;
  ASSERT_TRUE(HOST(TreeBox, GetTreeBoxChildIndex)(tree, a, &index));
  // "a" was appended second, so its child index is 1 even though the sorted view shows it first.
  EXPECT_EQ(index, 1);
  api_handle first = nullptr;
  ASSERT_TRUE(HOST(TreeBox, GetTreeBoxChild)(tree, 0, &first));
  EXPECT_EQ(first, c);
  EXPECT_EQ(View().model()->index(0, 1).data().toString(), "a") << "shown sorted";
  trvx::test::TextResult text;
  ASSERT_TRUE(HOST(TreeBox, GetTreeBoxNodeColText)(c, 1, &trvx::test::TextResult::Sink, &text));
  EXPECT_EQ(text.Utf8(), "c");
  // Index 2 is past the two children. Inserting a node that is already in the tree fails.
  EXPECT_FALSE(HOST(TreeBox, GetTreeBoxChild)(tree, 2, &first));
  EXPECT_FALSE(HOST(TreeBox, InsertTreeBoxNode)(tree, -1, a)) << "inserted already";
}

TEST_F(TreeBoxServices, NodeHandlesEndWithTheirNodes) {
  api_handle a = Append(u"a");
  api_handle b = Append(u"b");
  // Removing index 0 drops "a", and its handle stops being a tree box node. ClearTreeBox does the
  // same to "b".
  ASSERT_TRUE(HOST(TreeBox, RemoveTreeBoxNode)(tree, 0));
  EXPECT_EQ(Count(), 1);
  api_bool selected = 0;
  EXPECT_FALSE(HOST(TreeBox, GetTreeBoxNodeSelected)(a, &selected));
  EXPECT_NE(LastHostErrorText().find("not a tree box node"), std::string::npos);
  ASSERT_TRUE(HOST(TreeBox, ClearTreeBox)(tree));
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(HOST(TreeBox, SetTreeBoxNodeSelected)(b, 1));

  api_handle loose = HOST(TreeBox, CreateTreeBoxNode)(tree);
  ASSERT_TRUE(HOST(TreeBox, SetTreeBoxNodeColText)(loose, 0, u"kept"));
  HOST(Global, DestroyObject)(loose);  // never inserted: the module's to release
  // After release, the handle no longer works for any node call.
  EXPECT_FALSE(HOST(TreeBox, SetTreeBoxNodeColText)(loose, 0, u"x"));
}

TEST_F(TreeBoxServices, SelectionAndCurrentNode) {
  api_handle a = Append(u"a");
  api_handle b = Append(u"b");
  api_handle current = a;
  // current starts as a, so the test shows the call writes null when no node is current.
  ASSERT_TRUE(HOST(TreeBox, GetTreeBoxCurrentNode)(tree, &current));
  EXPECT_EQ(current, nullptr);
  ASSERT_TRUE(HOST(TreeBox, SetTreeBoxCurrentNode)(tree, b));
  ASSERT_TRUE(HOST(TreeBox, GetTreeBoxCurrentNode)(tree, &current));
  EXPECT_EQ(current, b);
  ASSERT_TRUE(HOST(TreeBox, SetTreeBoxNodeSelected)(a, 1));
  api_bool selected = 0;
  ASSERT_TRUE(HOST(TreeBox, GetTreeBoxNodeSelected)(a, &selected));
  EXPECT_EQ(selected, 1);
  // Row 0 of the view's model holds "a", because the sorted display puts it first.
  EXPECT_TRUE(View().selectionModel()->isSelected(View().model()->index(0, 1)));
  ASSERT_TRUE(HOST(TreeBox, SetTreeBoxCurrentNode)(tree, nullptr));
  ASSERT_TRUE(HOST(TreeBox, GetTreeBoxCurrentNode)(tree, &current));
  EXPECT_EQ(current, nullptr);
}

struct Activations {
  api_handle node = nullptr;
  int32_t column = -1;
  static void Routine(api_handle, void* c, api_handle node, int32_t column) {
    static_cast<Activations*>(c)->node = node;
    static_cast<Activations*>(c)->column = column;
  }
};

TEST_F(TreeBoxServices, ActivationGivesTheNodeHandle) {
  Append(u"b");
  api_handle a = Append(u"a");
  Activations got;
  ASSERT_TRUE(
      HOST(TreeBox, SetTreeBoxNodeActivatedEventRoutine)(tree, &got, &Activations::Routine));
  // Activating row 0, column 1 of the view must report a's handle, even though "a" was appended
  // second. The service maps the display row back to its node.
  emit View().activated(View().model()->index(0, 1));  // "a", shown first
  EXPECT_EQ(got.node, a);
  EXPECT_EQ(got.column, 1);
}

}  // namespace
}  // namespace hostapp::panel
