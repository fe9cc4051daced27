/*
 * Keeps an owned tree of TreeNode objects and shows it to Qt views as a QAbstractItemModel whose
 * indexes carry the node itself as the internal pointer. Each node's model_ pointer records
 * membership: Adopt sets it over a whole subtree on insertion, Release clears it on removal, and
 * Contains checks it before any structural change or index lookup. Every change is wrapped in Qt's
 * begin/end calls or dataChanged unless the model is suspended. While suspended, rowCount and
 * columnCount report 0 and no index is valid, and the single reset begun in Suspend and ended in
 * Resume covers everything done in between.
 */
#include "hostapp/panel/widgets/TreeBoxModel.h"

#include <algorithm>

namespace hostapp::panel {

// Recursive: each child's destructor deletes its own children, so deleting a node frees its whole
// subtree.
TreeNode::~TreeNode() {
  for (TreeNode* child : children_) delete child;
}

QString TreeNode::Text(int column) const {
  // A node may hold fewer cells than the model has columns; a column it has no cell for reads as
  // an empty string.
  return column >= 0 && size_t(column) < columns_.size() ? columns_[column].text : QString();
}

QString TreeNode::ToolTip(int column) const {
  return column >= 0 && size_t(column) < columns_.size() ? columns_[column].toolTip : QString();
}

Qt::Alignment TreeNode::Alignment(int column) const {
  return column >= 0 && size_t(column) < columns_.size() ? columns_[column].alignment
                                                          : Qt::AlignLeft | Qt::AlignVCenter;
}

TreeBoxModel::TreeBoxModel(QObject* parent) : QAbstractItemModel(parent) {}

TreeBoxModel::~TreeBoxModel() {
  for (TreeNode* node : roots_) delete node;
}

// Only grows. For example, with 2 columns, a count of 5 inserts columns 2 to 4 and a count of 2
// does nothing.
void TreeBoxModel::EnsureColumns(int count) {
  if (count <= ColumnCount()) return;
  if (!suspended_) beginInsertColumns({}, ColumnCount(), count - 1);
  headers_.resize(size_t(count));
  if (!suspended_) endInsertColumns();
}

void TreeBoxModel::SetColumnCount(int count) {
  // A count of 0 or less gives 1 column.
  count = std::max(count, 1);
  if (count >= ColumnCount()) {
    EnsureColumns(count);
    return;
  }
  if (!suspended_) beginRemoveColumns({}, count, ColumnCount() - 1);
  // Only the headers shrink; each node's columns_ keeps its cells, so the texts come back if the
  // column count grows again.
  headers_.resize(size_t(count));
  if (!suspended_) endRemoveColumns();
}

QString TreeBoxModel::HeaderText(int column) const {
  return column >= 0 && column < ColumnCount() ? headers_[size_t(column)] : QString();
}

void TreeBoxModel::SetHeaderText(int column, const QString& text) {
  if (column < 0) return;
  // For example, on a 2-column model, setting the header of column 4 first inserts columns 2 to 4.
  EnsureColumns(column + 1);
  headers_[size_t(column)] = text;
  if (!suspended_) emit headerDataChanged(Qt::Horizontal, column, column);
}

std::vector<TreeNode*>& TreeBoxModel::ChildList(TreeNode* parent) {
  return parent == nullptr ? roots_ : parent->children_;
}

const std::vector<TreeNode*>& TreeBoxModel::Children(const TreeNode* parent) const {
  return parent == nullptr ? roots_ : parent->children_;
}

void TreeBoxModel::Adopt(TreeNode* node) {
  node->model_ = this;
  // Recursive, so a node inserted with children already attached brings its whole subtree into the
  // model.
  for (TreeNode* child : node->children_) Adopt(child);
}

void TreeBoxModel::Release(TreeNode* node) {
  node->model_ = nullptr;
  for (TreeNode* child : node->children_) Release(child);
}

bool TreeBoxModel::Insert(TreeNode* parent, int index, TreeNode* node) {
  // A node that is still attached to a parent, or that belongs to any model, is refused and left
  // unchanged.
  if (node == nullptr || node->model_ != nullptr || node->parent_ != nullptr) return false;
  if (parent != nullptr && !Contains(parent)) return false;
  std::vector<TreeNode*>& list = ChildList(parent);
  // For example, with 3 children, an index of -1 or 7 gives row 3, which appends.
  const int row = index < 0 || size_t(index) > list.size() ? int(list.size()) : index;
  // The columns grow before the rows are inserted, so a view already has every column the new node
  // uses.
  EnsureColumns(int(node->columns_.size()));
  if (!suspended_) beginInsertRows(IndexOf(parent), row, row);
  list.insert(list.begin() + row, node);
  node->parent_ = parent;
  Adopt(node);
  if (!suspended_) endInsertRows();
  return true;
}

std::unique_ptr<TreeNode> TreeBoxModel::Take(TreeNode* node) {
  // Contains guarantees that the node is in its parent's list, so the search below always finds
  // it.
  if (!Contains(node)) return nullptr;
  std::vector<TreeNode*>& list = ChildList(node->parent_);
  const int row = int(std::find(list.begin(), list.end(), node) - list.begin());
  // The removal is announced before the erase, so rowsAboutToBeRemoved handlers such as
  // TreeBoxView's still see the node in Children.
  if (!suspended_) beginRemoveRows(IndexOf(node->parent_), row, row);
  list.erase(list.begin() + row);
  node->parent_ = nullptr;
  // Once released, the subtree no longer counts as part of this model; the returned unique_ptr
  // owns it and deletes it when it is dropped.
  Release(node);
  if (!suspended_) endRemoveRows();
  return std::unique_ptr<TreeNode>(node);
}

// The nodes are detached and released inside the reset but deleted only after endResetModel, so
// views see the empty model before any node is freed.
void TreeBoxModel::Clear() {
  if (!suspended_) beginResetModel();
  std::vector<TreeNode*> old;
  old.swap(roots_);
  for (TreeNode* node : old) {
    node->parent_ = nullptr;
    Release(node);
  }
  if (!suspended_) endResetModel();
  for (TreeNode* node : old) delete node;
}

int TreeBoxModel::ChildIndex(const TreeNode* node) const {
  if (!Contains(node)) return -1;
  const std::vector<TreeNode*>& list = Children(node->parent_);
  auto it = std::find(list.begin(), list.end(), node);
  return it == list.end() ? -1 : int(it - list.begin());
}

// Breadth-first: pending holds pointers to child lists, and those lists stay in place while
// pending grows. For example, roots A and B, where A has a child C, give A, B, C.
std::vector<TreeNode*> TreeBoxModel::AllNodes() const {
  std::vector<TreeNode*> all;
  std::vector<const std::vector<TreeNode*>*> pending{&roots_};
  for (size_t i = 0; i < pending.size(); ++i)
    for (TreeNode* node : *pending[i]) {
      all.push_back(node);
      if (!node->children_.empty()) pending.push_back(&node->children_);
    }
  return all;
}

TreeNode::Column& TreeBoxModel::Cell(TreeNode* node, int column) {
  // For example, setting column 3 of a node that has no cells creates 4 default cells.
  if (node->columns_.size() <= size_t(column)) node->columns_.resize(size_t(column) + 1);
  return node->columns_[size_t(column)];
}

void TreeBoxModel::CellChanged(TreeNode* node, int column, int role) {
  TreeBoxModel* m = node->model_;
  // A node outside any model only stores the value.
  if (m == nullptr) return;
  // Even while suspended, the columns grow, so the count is right when the model resumes.
  m->EnsureColumns(column + 1);
  if (m->suspended_) return;
  QModelIndex i = m->IndexOf(node, column);
  emit m->dataChanged(i, i, {role});
}

void TreeBoxModel::SetText(TreeNode* node, int column, const QString& text) {
  if (column < 0) return;
  Cell(node, column).text = text;
  CellChanged(node, column, Qt::DisplayRole);
}

void TreeBoxModel::SetToolTip(TreeNode* node, int column, const QString& text) {
  if (column < 0) return;
  Cell(node, column).toolTip = text;
  CellChanged(node, column, Qt::ToolTipRole);
}

void TreeBoxModel::SetAlignment(TreeNode* node, int column, Qt::Alignment alignment) {
  if (column < 0) return;
  Cell(node, column).alignment = alignment;
  CellChanged(node, column, Qt::TextAlignmentRole);
}

// Suspend calls do not nest: a second Suspend does nothing, and one Resume ends the reset.
void TreeBoxModel::Suspend() {
  if (suspended_) return;
  beginResetModel();
  suspended_ = true;
}

void TreeBoxModel::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  endResetModel();
}

QModelIndex TreeBoxModel::IndexOf(const TreeNode* node, int column) const {
  // No index is valid while suspended, which matches rowCount returning 0.
  if (node == nullptr || !Contains(node) || suspended_) return {};
  // The row comes from a linear search of the node's siblings.
  return createIndex(ChildIndex(node), column, const_cast<TreeNode*>(node));
}

TreeNode* TreeBoxModel::NodeAt(const QModelIndex& index) {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TreeBoxModel::index(int row, int column, const QModelIndex& parent) const {
  if (suspended_ || column < 0 || column >= ColumnCount()) return {};
  const std::vector<TreeNode*>& list = Children(NodeAt(parent));
  if (row < 0 || size_t(row) >= list.size()) return {};
  return createIndex(row, column, list[size_t(row)]);
}

QModelIndex TreeBoxModel::parent(const QModelIndex& child) const {
  TreeNode* node = NodeAt(child);
  if (node == nullptr || node->parent_ == nullptr) return {};
  // The parent's index is always in column 0.
  return IndexOf(node->parent_);
}

int TreeBoxModel::rowCount(const QModelIndex& parent) const {
  if (suspended_) return 0;
  // Only column-0 indexes have children.
  if (parent.isValid() && parent.column() != 0) return 0;
  return int(Children(NodeAt(parent)).size());
}

int TreeBoxModel::columnCount(const QModelIndex&) const { return suspended_ ? 0 : ColumnCount(); }

QVariant TreeBoxModel::data(const QModelIndex& index, int role) const {
  const TreeNode* node = NodeAt(index);
  if (node == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole: return node->Text(index.column());
    case Qt::ToolTipRole: {
      QString tip = node->ToolTip(index.column());
      // An empty tooltip gives no value, so no blank tooltip appears.
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(node->Alignment(index.column()));
    default: return {};
  }
}

QVariant TreeBoxModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return HeaderText(section);
}

Qt::ItemFlags TreeBoxModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Items can be selected but never edited.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace hostapp::panel
