// The tree box keeps nodes in insertion order, shows them sorted, and keeps
// selection and current node in step with the view in both directions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "hostapp/panel/widgets/TreeBoxView.h"

namespace hostapp::panel {
namespace {

// Every test starts with a shown view of two columns, a hidden full path and a visible file name,
// sorted ascending by name, with multiple selection on.
class TreeBoxViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.Model().SetHeaderText(0, "Path");
    view_.Model().SetHeaderText(1, "Filename");
    view_.SetColumnVisible(0, false);
    view_.SetHeaderSortingEnabled(true);
    view_.SortBy(1, true);
    view_.SetMultipleSelection(true);
    view_.resize(300, 200);
    view_.show();
  }

  // Inserts at -1, which places the node after the root's last child, so ChildIndex follows the
  // order of Append calls.
  TreeNode* Append(const QString& name) {
    auto* node = new TreeNode;
    view_.Model().SetText(node, 0, "/d/" + name);
    view_.Model().SetText(node, 1, name);
    EXPECT_TRUE(view_.Model().Insert(nullptr, -1, node));
    return node;
  }

  // Column-1 texts in the order the view shows them.
  QStringList Shown() {
    QStringList names;
    QAbstractItemModel* m = view_.model();
    for (int r = 0; r < m->rowCount(); ++r) names << m->index(r, 1).data().toString();
    return names;
  }

  // Searches the view's own model, so the index is in displayed order and fits the selection
  // model; an empty index means no shown row has that name.
  QModelIndex ShownIndexOf(const QString& name) {
    QAbstractItemModel* m = view_.model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 1).data().toString() == name) return m->index(r, 1);
    return {};
  }

  TreeBoxView view_;
};

TEST_F(TreeBoxViewTest, ChildIndexIsInsertionOrderWhateverTheSort) {
  TreeNode* c = Append("c");
  TreeNode* a = Append("a");
  TreeNode* b = Append("b");
  // ChildIndex stays 0, 1, 2 for c, a, b, the order of insertion, while the view shows a, b, c.
  EXPECT_EQ(view_.Model().ChildIndex(c), 0);
  EXPECT_EQ(view_.Model().ChildIndex(a), 1);
  EXPECT_EQ(view_.Model().ChildIndex(b), 2);
  EXPECT_EQ(Shown(), (QStringList{"a", "b", "c"}));

  view_.SortBy(1, false);
  EXPECT_EQ(Shown(), (QStringList{"c", "b", "a"}));
  EXPECT_EQ(view_.Model().ChildIndex(c), 0);

  // Inserting at an index shifts the later nodes, as a list does.
  auto* d = new TreeNode;
  view_.Model().SetText(d, 1, "d");
  // Inserting at 1 puts d between c and a, giving c 0, d 1, a 2, b 3.
  ASSERT_TRUE(view_.Model().Insert(nullptr, 1, d));
  EXPECT_EQ(view_.Model().ChildIndex(d), 1);
  EXPECT_EQ(view_.Model().ChildIndex(a), 2);
  EXPECT_FALSE(view_.Model().Insert(nullptr, -1, d)) << "a node is inserted once";
}

TEST_F(TreeBoxViewTest, HiddenColumnStaysHiddenAndHoldsItsText) {
  TreeNode* a = Append("a");
  EXPECT_TRUE(view_.isColumnHidden(0));
  EXPECT_FALSE(view_.ColumnVisible(0));
  EXPECT_EQ(a->Text(0), "/d/a");
  // With updates off the nodes are cleared and refilled; turning updates back on rebuilds the
  // view, which must keep column 0 hidden.
  view_.SetUpdatesOn(false);
  view_.ClearNodes();
  Append("b");
  view_.SetUpdatesOn(true);
  EXPECT_TRUE(view_.isColumnHidden(0)) << "a model reset must not show the column again";
  EXPECT_FALSE(view_.isColumnHidden(1));
}

TEST_F(TreeBoxViewTest, SelectionFollowsTheViewAndTheHost) {
  TreeNode* a = Append("a");
  TreeNode* b = Append("b");
  // A user's selection in the view reaches the nodes...
  view_.selectionModel()->select(ShownIndexOf("b"),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(a->IsSelected());
  // ...and the host's reaches the view.
  view_.SetNodeSelected(a, true);
  view_.SetNodeSelected(b, false);
  EXPECT_TRUE(view_.selectionModel()->isSelected(ShownIndexOf("a")));
  EXPECT_FALSE(view_.selectionModel()->isSelected(ShownIndexOf("b")));
  EXPECT_TRUE(a->IsSelected());
  EXPECT_FALSE(b->IsSelected());
}

TEST_F(TreeBoxViewTest, CurrentNodeFollowsTheViewAndSurvivesASuspendedRebuild) {
  Append("a");
  TreeNode* b = Append("b");
  // No node is current until the view picks a row.
  EXPECT_EQ(view_.CurrentNode(), nullptr);
  view_.setCurrentIndex(ShownIndexOf("b"));
  EXPECT_EQ(view_.CurrentNode(), b);

  view_.SetUpdatesOn(false);
  view_.ClearNodes();
  // Clearing the nodes also drops the current node.
  EXPECT_EQ(view_.CurrentNode(), nullptr);
  std::vector<TreeNode*> nodes;
  for (QString n : {"z", "y", "x"}) nodes.push_back(Append(n));
  // Current node and selection are set on nodes while updates are off and must reach the view when
  // it is rebuilt: y current, x selected, and y not selected by being current.
  view_.SetCurrentNode(nodes[1]);
  view_.SetNodeSelected(nodes[2], true);
  view_.SetUpdatesOn(true);

  // Nodes added as z, y, x still show sorted as x, y, z after the rebuild.
  EXPECT_EQ(Shown(), (QStringList{"x", "y", "z"}));
  EXPECT_EQ(view_.CurrentNode(), nodes[1]);
  EXPECT_EQ(view_.currentIndex().row(), ShownIndexOf("y").row());
  EXPECT_TRUE(view_.selectionModel()->isSelected(ShownIndexOf("x")));
  EXPECT_FALSE(view_.selectionModel()->isSelected(ShownIndexOf("y")));
}

TEST_F(TreeBoxViewTest, RemovingNodesKeepsWhatTheViewKeeps) {
  TreeNode* a = Append("a");
  TreeNode* b = Append("b");
  TreeNode* c = Append("c");
  view_.SetNodeSelected(b, true);
  view_.SetCurrentNode(b);
  ASSERT_TRUE(view_.RemoveNode(b));
  EXPECT_EQ(view_.Model().Children(nullptr), (std::vector<TreeNode*>{a, c}));
  // Qt moves the current row to a neighbour; the host reports that one.
  TreeNode* now = view_.CurrentNode();
  EXPECT_TRUE(now == a || now == c);
  auto* stranger = new TreeNode;
  EXPECT_FALSE(view_.RemoveNode(stranger)) << "a node of no tree is not removed";
  delete stranger;
}

TEST_F(TreeBoxViewTest, ActivationReportsTheNodeAndModelColumn) {
  TreeNode* a = Append("a");
  TreeNode* got = nullptr;
  int column = -1;
  view_.onNodeActivated = [&](TreeNode* n, int c) { got = n, column = c; };
  // The activated signal is emitted as Qt would on a user's activation; the handler gets the node
  // behind the index and column 1, the column of the shown index.
  emit view_.activated(ShownIndexOf("a"));
  EXPECT_EQ(got, a);
  EXPECT_EQ(column, 1);
}

TEST_F(TreeBoxViewTest, PendingColumnFitHappensWhenUpdatesResume) {
  view_.SetUpdatesOn(false);
  Append(QString(80, 'w'));
  // The fit is requested while updates are off and must be carried out on resume, making the
  // column wider than 60 of the name's 80 'w' characters.
  view_.FitColumnToContents(1);
  view_.SetUpdatesOn(true);
  EXPECT_GT(view_.columnWidth(1), view_.fontMetrics().horizontalAdvance(QString(60, 'w')));
}

}  // namespace
}  // namespace hostapp::panel
