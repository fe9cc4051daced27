// The host's tree box: a QTreeView showing a TreeBoxModel through a sort
// proxy, so nodes keep their insertion order in the model while the header
// sorts what is shown.
//
// The selection lives in the nodes' selected flags and the current node here;
// the view's selection model mirrors both in either direction. While screen
// updates are off the model is suspended (TreeBoxModel), and on resuming the
// view takes the selection, the current node and any pending column fitting
// from that state.
// Not thread-safe: used on the user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_TREEBOXVIEW_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_TREEBOXVIEW_H

#include <QTreeView>

#include <functional>
#include <set>

#include "hostapp/panel/widgets/TreeBoxModel.h"

class QSortFilterProxyModel;
class QItemSelection;

namespace hostapp::panel {

class TreeBoxView : public QTreeView {
  Q_OBJECT
 public:
  explicit TreeBoxView(QWidget* parent = nullptr);
  ~TreeBoxView() override;

  TreeBoxModel& Model() { return *model_; }
  const TreeBoxModel& Model() const { return *model_; }

  // Sorting by header clicks; SortBy sorts once, whether or not it is on.
  void SetHeaderSortingEnabled(bool on);
  bool HeaderSortingEnabled() const { return isSortingEnabled(); }
  void SortBy(int column, bool ascending);
  int SortColumn() const;
  bool SortAscending() const;

  void SetColumnVisible(int column, bool visible);
  bool ColumnVisible(int column) const;
  void SetMultipleSelection(bool on);
  // Fits the column to its texts now, or when updates resume.
  void FitColumnToContents(int column);

  // Screen updates; off suspends the model (see the class comment).
  void SetUpdatesOn(bool on);
  bool UpdatesOn() const { return updatesOn_; }

  // Null for no current node.
  TreeNode* CurrentNode() const { return current_; }
  void SetCurrentNode(TreeNode* node);
  void SetNodeSelected(TreeNode* node, bool selected);

  // Removes a node (with its children) and deletes it; afterwards the
  // current node is what the view keeps. False when it is not in the tree.
  bool RemoveNode(TreeNode* node);
  void ClearNodes();

  // Called with the node and the model column of an activation (double
  // click or Enter).
  std::function<void(TreeNode* node, int column)> onNodeActivated;

 private:
  void MirrorSelection(const QItemSelection& selected, const QItemSelection& deselected);
  void MirrorCurrent(const QModelIndex& current);
  void ApplyStateToView();
  QModelIndex ViewIndex(const TreeNode* node, int column = 0) const;

  TreeBoxModel* model_;
  QSortFilterProxyModel* proxy_;
  TreeNode* current_ = nullptr;
  bool updatesOn_ = true;
  bool applying_ = false;  // the view is being set from the nodes' state
  std::set<int> pendingFits_;
  std::set<int> hiddenColumns_;  // kept here: a model reset shows every column again
};

}  // namespace hostapp::panel

#endif
