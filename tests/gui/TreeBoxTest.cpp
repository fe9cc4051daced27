/*
 * Tests TreeBox against a fake widget host that the fixture binds before each test. The tests
 * cover the order of child nodes and their per-column text, the current node and selection, the
 * release of a node the host refuses to insert, the delivery of activation events, and the tree's
 * single viewport control. Each test builds a tree and its nodes, drives them, and then checks
 * either the tree's own queries or the objects the fake host recorded.
 */
#include "gui/TreeBox.h"

#include <gtest/gtest.h>

#include "gui/TextAlign.h"
#include "host/APIError.h"
#include "tests/support/FakeWidgetHost.h"

namespace px {
namespace {

using trvx::test::FakeObject;
using trvx::test::FakeWidgetHost;

class TreeBoxes : public ::testing::Test {
 protected:
  void SetUp() override { host.Bind(); }
  FakeWidgetHost host;
};

TEST_F(TreeBoxes, NodesKeepTheirInsertionPositionsAndTexts) {
  TreeBox tree;
  // The first node is appended and the second is inserted at index 0, ahead of it. The third,
  // given -1, goes to the end, so the order is a, b, c.
  TreeBox::Node b(tree);
  TreeBox::Node a(tree, 0);
  TreeBox::Node c(tree, -1);
  b.SetText(1, "b");
  a.SetText(1, "a");
  c.SetToolTip(1, "tip");
  c.SetAlignment(1, TextAlign::Left);
  ASSERT_EQ(tree.NumberOfChildren(), 3);
  EXPECT_EQ(tree.Child(0), a);
  EXPECT_EQ(tree.Child(1), b);
  EXPECT_EQ(tree.ChildIndex(c), 2);
  EXPECT_EQ(tree.Child(1).Text(1), String("b"));
  // The tooltip is read from the fake host object behind c's handle, at column 1.
  EXPECT_EQ(FakeWidgetHost::Of(c.Handle())->colToolTip[1], u"tip");

  // Removing index 0 drops a, so b moves to index 0 and a's ChildIndex becomes -1.
  tree.Remove(0);
  EXPECT_EQ(tree.NumberOfChildren(), 2);
  EXPECT_EQ(tree.ChildIndex(b), 0);
  EXPECT_EQ(tree.ChildIndex(a), -1) << "a removed node is still a child";
  tree.Clear();
  EXPECT_EQ(tree.NumberOfChildren(), 0);
}

TEST_F(TreeBoxes, CurrentNodeAndSelection) {
  TreeBox tree;
  TreeBox::Node a(tree), b(tree);
  EXPECT_TRUE(tree.CurrentNode().IsNull());
  tree.SetCurrentNode(b);
  EXPECT_EQ(tree.CurrentNode(), b);
  // A null Node clears the current node.
  tree.SetCurrentNode(TreeBox::Node());
  EXPECT_TRUE(tree.CurrentNode().IsNull());
  a.Select();
  EXPECT_TRUE(a.IsSelected());
  EXPECT_FALSE(b.IsSelected());
  a.Select(false);
  EXPECT_FALSE(a.IsSelected());
}

TEST_F(TreeBoxes, ANodeTheTreeRefusedIsReleased) {
  TreeBox tree;
  // The host fails the named call, so the Node constructor throws APIFunctionError.
  host.failing = "TreeBox/InsertTreeBoxNode";
  try {
    TreeBox::Node node(tree);
    ADD_FAILURE() << "no exception";
  } catch (const APIFunctionError& e) {
    EXPECT_EQ(e.Message(), String("InsertTreeBoxNode(): API function error"));
  }
  // The node the host created last must be released even though it was never inserted, and the
  // tree stays empty.
  ASSERT_EQ(host.objects.back()->kind, "Node");
  EXPECT_TRUE(host.objects.back()->released) << "the uninserted node was not released";
  EXPECT_EQ(tree.NumberOfChildren(), 0);
}

// Records one pair per activation: the node's index within the sender, then the column.
struct Activations {
  std::vector<std::pair<int, int>> seen;
  void Activated(TreeBox& sender, TreeBox::Node& node, int column) {
    seen.emplace_back(sender.ChildIndex(node), column);
  }
};

TEST_F(TreeBoxes, ActivationNamesTheNodeAndColumnAndTheViewportIsOneControl) {
  TreeBox tree;
  TreeBox::Node a(tree), b(tree);
  Activations r;
  tree.OnNodeActivated(&Activations::Activated, r);
  host.Activate(tree.Handle(), 1, 0);
  host.Activate(tree.Handle(), 0, 1);
  // The pairs appear in the order the activations were made.
  EXPECT_EQ(r.seen, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}));

  // Each call returns the same Control, which has its own handle. In the fake host that object is
  // a Viewport whose parent is the tree.
  Control& viewport = tree.Viewport();
  EXPECT_EQ(&tree.Viewport(), &viewport);
  EXPECT_NE(viewport.Handle(), tree.Handle());
  FakeObject* v = FakeWidgetHost::Of(viewport.Handle());
  EXPECT_EQ(v->kind, "Viewport");
  EXPECT_EQ(v->parent, FakeWidgetHost::Of(tree.Handle()));
}

}  // namespace
}  // namespace px
