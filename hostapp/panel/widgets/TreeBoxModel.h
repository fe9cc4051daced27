// The nodes of a tree box in insertion order. A node's child index is its
// insertion position among its parent's children, whatever order a view
// shows them in (views sort through a proxy over this model).
//
// The model owns the nodes inserted into it and deletes them on removal and
// clearing. While suspended it signals no change; resuming resets the model
// once, so a rebuild of thousands of nodes costs one reset.
// Not thread-safe: used on the user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_TREEBOXMODEL_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_TREEBOXMODEL_H

#include <QAbstractItemModel>
#include <QString>

#include <memory>
#include <vector>

namespace hostapp::panel {

class TreeBoxModel;

// One node: a text, a tooltip and an alignment per column, a selected flag
// (the selection's one source of truth; views mirror it) and children.
class TreeNode {
 public:
  TreeNode() = default;
  virtual ~TreeNode();  // deletes the children
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  QString Text(int column) const;
  QString ToolTip(int column) const;
  Qt::Alignment Alignment(int column) const;  // Qt::AlignLeft | Qt::AlignVCenter by default
  bool IsSelected() const { return selected_; }

  TreeNode* Parent() const { return parent_; }  // null for the root's children
  TreeBoxModel* Model() const { return model_; }  // null until inserted
  const std::vector<TreeNode*>& Children() const { return children_; }

 private:
  friend class TreeBoxModel;

 public:
  struct Column {
    QString text, toolTip;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  };

 private:
  std::vector<Column> columns_;
  std::vector<TreeNode*> children_;  // owned
  TreeNode* parent_ = nullptr;
  TreeBoxModel* model_ = nullptr;
  bool selected_ = false;
};

class TreeBoxModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit TreeBoxModel(QObject* parent = nullptr);
  ~TreeBoxModel() override;

  // Columns grow on demand: setting a header or a cell of column c makes
  // at least c + 1 columns.
  int ColumnCount() const { return int(headers_.size()); }
  void EnsureColumns(int count);
  // Exactly `count` columns (at least 1); nodes keep the texts of columns
  // taken away.
  void SetColumnCount(int count);
  QString HeaderText(int column) const;
  void SetHeaderText(int column, const QString& text);

  // Inserts `node` (not in any model) as a child of `parent` (null: the
  // root) at `index`; -1 or an index past the end appends. Takes ownership.
  // False (nothing done) for a node already inserted or a parent of another
  // model.
  bool Insert(TreeNode* parent, int index, TreeNode* node);
  // Removes `node` and its children from the model and gives it back to the
  // caller. Null when the node is not in this model.
  std::unique_ptr<TreeNode> Take(TreeNode* node);
  // Deletes every node.
  void Clear();

  const std::vector<TreeNode*>& Children(const TreeNode* parent) const;
  // Position of `node` among its parent's children; -1 when not in this model.
  int ChildIndex(const TreeNode* node) const;
  // Every node, parents before children, in insertion order.
  std::vector<TreeNode*> AllNodes() const;

  // Cell values of any node, inserted or not; the node's model, if any,
  // signals the change.
  static void SetText(TreeNode* node, int column, const QString& text);
  static void SetToolTip(TreeNode* node, int column, const QString& text);
  static void SetAlignment(TreeNode* node, int column, Qt::Alignment alignment);
  // Only the flag; a view mirrors it (TreeBoxView).
  static void SetSelectedFlag(TreeNode* node, bool selected) { node->selected_ = selected; }

  void Suspend();
  void Resume();
  bool IsSuspended() const { return suspended_; }

  QModelIndex IndexOf(const TreeNode* node, int column = 0) const;
  static TreeNode* NodeAt(const QModelIndex& index);

  // QAbstractItemModel
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<TreeNode*>& ChildList(TreeNode* parent);
  void Adopt(TreeNode* node);
  void Release(TreeNode* node);
  static TreeNode::Column& Cell(TreeNode* node, int column);
  static void CellChanged(TreeNode* node, int column, int role);
  bool Contains(const TreeNode* node) const { return node != nullptr && node->model_ == this; }

  std::vector<TreeNode*> roots_;  // owned
  std::vector<QString> headers_;
  bool suspended_ = false;
};

}  // namespace hostapp::panel

#endif
