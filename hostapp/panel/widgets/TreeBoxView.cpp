/*
 * Shows a TreeBoxModel through a QSortFilterProxyModel and keeps the nodes' selected flags and
 * current_ in step with the view's selection model. User changes flow from the selection model
 * into the nodes through MirrorSelection and MirrorCurrent. Calls from code push the nodes' state
 * into the selection model with applying_ set, so those slots ignore the echo. While updates are
 * off, the model is suspended and column hiding and fitting are only recorded. On resuming,
 * ApplyStateToView rebuilds the hidden columns, the selection and the current index, and the
 * recorded fittings then run.
 */
#include "hostapp/panel/widgets/TreeBoxView.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QSortFilterProxyModel>

namespace hostapp::panel {

TreeBoxView::TreeBoxView(QWidget* parent)
    : QTreeView(parent), model_(new TreeBoxModel(this)), proxy_(new QSortFilterProxyModel(this)) {
  proxy_->setSourceModel(model_);
  // The proxy sorts again when cell texts change.
  proxy_->setDynamicSortFilter(true);
  setModel(proxy_);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  header()->setSortIndicatorShown(false);
  header()->setStretchLastSection(true);
  // These connections come after setModel, because setModel gives the view a new selection model.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TreeBoxView::MirrorSelection);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) { MirrorCurrent(current); });
  connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    // Activation reports the model's column, not the column the proxy shows.
    QModelIndex source = proxy_->mapToSource(index);
    if (TreeNode* node = TreeBoxModel::NodeAt(source); node != nullptr && onNodeActivated)
      onNodeActivated(node, source.column());
  });
  // Current node bookkeeping across removals and resets.
  connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex& parent, int first, int last) {
            // The signal comes before the rows are erased, so Children still holds them. current_
            // is cleared if it is a removed node or lies anywhere below one, for example a
            // grandchild of a removed node.
            TreeNode* p = TreeBoxModel::NodeAt(parent);
            const auto& list = model_->Children(p);
            for (int r = first; r <= last; ++r)
              for (TreeNode* n = current_; n != nullptr; n = n->Parent())
                if (n == list[size_t(r)]) current_ = nullptr;
          });
}

TreeBoxView::~TreeBoxView() = default;

void TreeBoxView::SetHeaderSortingEnabled(bool on) {
  setSortingEnabled(on);
  header()->setSortIndicatorShown(on);
}

void TreeBoxView::SortBy(int column, bool ascending) {
  sortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int TreeBoxView::SortColumn() const { return proxy_->sortColumn(); }

bool TreeBoxView::SortAscending() const { return proxy_->sortOrder() == Qt::AscendingOrder; }

void TreeBoxView::SetColumnVisible(int column, bool visible) {
  if (column < 0) return;
  // The column is made to exist before it is hidden or shown.
  model_->EnsureColumns(column + 1);
  if (visible)
    hiddenColumns_.erase(column);
  else
    hiddenColumns_.insert(column);
  // While updates are off, only hiddenColumns_ changes; ApplyStateToView applies it when updates
  // come back on.
  if (updatesOn_) setColumnHidden(column, !visible);
}

bool TreeBoxView::ColumnVisible(int column) const { return hiddenColumns_.count(column) == 0; }

void TreeBoxView::SetMultipleSelection(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TreeBoxView::FitColumnToContents(int column) {
  // While the model is suspended the view has no rows, so fitting now would measure nothing.
  if (updatesOn_)
    resizeColumnToContents(column);
  else
    pendingFits_.insert(column);
}

void TreeBoxView::SetUpdatesOn(bool on) {
  if (on == updatesOn_) return;
  updatesOn_ = on;
  if (!on) {
    setUpdatesEnabled(false);
    model_->Suspend();
    return;
  }
  // The reset must end before ApplyStateToView so the rows exist; the fittings follow, and
  // repainting resumes last.
  model_->Resume();
  ApplyStateToView();
  for (int column : pendingFits_) resizeColumnToContents(column);
  pendingFits_.clear();
  setUpdatesEnabled(true);
}

QModelIndex TreeBoxView::ViewIndex(const TreeNode* node, int column) const {
  return proxy_->mapFromSource(model_->IndexOf(node, column));
}

void TreeBoxView::ApplyStateToView() {
  // The model's reset shows every column again, so the hidden set is applied first.
  for (int c = 0; c < model_->ColumnCount(); ++c) setColumnHidden(c, !ColumnVisible(c));
  applying_ = true;
  QItemSelection selection;
  const int lastColumn = model_->ColumnCount() - 1;
  for (TreeNode* node : model_->AllNodes())
    if (node->IsSelected()) {
      // Each selected node is selected across its whole row. Nodes the model cannot index give
      // invalid indexes and are skipped.
      QModelIndex first = ViewIndex(node, 0), last = ViewIndex(node, lastColumn);
      if (first.isValid()) selection.select(first, last);
    }
  // ClearAndSelect replaces whatever selection the reset left behind.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  // NoUpdate moves the current index without changing the selection.
  selectionModel()->setCurrentIndex(ViewIndex(current_), QItemSelectionModel::NoUpdate);
  applying_ = false;
}

void TreeBoxView::SetCurrentNode(TreeNode* node) {
  // A node from another model, or null, clears the current node.
  current_ = node != nullptr && node->Model() == model_ ? node : nullptr;
  if (!updatesOn_) return;
  applying_ = true;
  selectionModel()->setCurrentIndex(ViewIndex(current_), QItemSelectionModel::NoUpdate);
  applying_ = false;
}

void TreeBoxView::SetNodeSelected(TreeNode* node, bool selected) {
  // The flag is set even when updates are off or the node is not in this model; the selection
  // model is only told otherwise.
  model_->SetSelectedFlag(node, selected);
  if (!updatesOn_ || node->Model() != model_) return;
  applying_ = true;
  selectionModel()->select(
      ViewIndex(node), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                           QItemSelectionModel::Rows);
  applying_ = false;
}

bool TreeBoxView::RemoveNode(TreeNode* node) {
  if (node == nullptr || node->Model() != model_) return false;
  // While the model is suspended it sends no removal signal, so this line is what clears current_
  // in that case.
  if (current_ == node) current_ = nullptr;
  // taken deletes the node and its subtree when the function returns.
  std::unique_ptr<TreeNode> taken = model_->Take(node);
  if (!taken) return false;
  // current_ is then taken from whatever index the selection model holds after the removal.
  if (updatesOn_) MirrorCurrent(selectionModel()->currentIndex());
  return true;
}

void TreeBoxView::ClearNodes() {
  current_ = nullptr;
  model_->Clear();
  if (updatesOn_) ApplyStateToView();
}

void TreeBoxView::MirrorSelection(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
  // Changes made by this class's own calls are already in the flags.
  if (applying_) return;
  // Rows, whichever columns a range spans (column 0 may be hidden).
  auto mark = [this](const QItemSelection& ranges, bool on) {
    for (const QItemSelectionRange& range : ranges)
      for (int row = range.top(); row <= range.bottom(); ++row) {
        // The row's column-0 index finds the node, whatever columns the range covers.
        QModelIndex index = proxy_->index(row, 0, range.parent());
        if (TreeNode* node = TreeBoxModel::NodeAt(proxy_->mapToSource(index)))
          model_->SetSelectedFlag(node, on);
      }
  };
  // Deselections are applied before selections.
  mark(deselected, false);
  mark(selected, true);
}

void TreeBoxView::MirrorCurrent(const QModelIndex& current) {
  // While updates are off, current_ keeps whatever was set, and index changes caused by the
  // suspension are ignored.
  if (applying_ || !updatesOn_) return;
  current_ = TreeBoxModel::NodeAt(proxy_->mapToSource(current));
}

}  // namespace hostapp::panel
