// "TreeBox/..." on TreeBoxView: a flat list of nodes kept in insertion order
// and shown through a sort proxy.
#include <QHeaderView>

#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/panel/widgets/TreeBoxView.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

// Null unless the handle is a registered TreeBox control; the error is reported under `function`.
TreeBoxView* TreeOf(api_handle treeBox, const char* function) {
  ControlObject* c = LookupControl(treeBox, function, {ControlKind::TreeBox}, "a tree box");
  return c != nullptr ? c->Tree() : nullptr;
}

// A node and the tree box it is in (null when not inserted).
TreeBoxView* ViewOf(const TreeNode& node) {
  TreeBoxModel* model = node.Model();
  // Relies on a tree box's model having the TreeBoxView as its QObject parent. When that cast
  // fails, the result is null.
  return model != nullptr ? qobject_cast<TreeBoxView*>(model->QObject::parent()) : nullptr;
}

// Node handles are the NodeObject pointers themselves and need no registration. The cast assumes
// every TreeNode reaching here was created as a NodeObject.
api_handle HandleOf(TreeNode* node) { return static_cast<NodeObject*>(node); }

bool ColumnOk(int32_t column, const char* function) {
  // Only negative columns are rejected here; a column past the current count is passed on
  // unchanged.
  if (column >= 0) return true;
  return Fail(function, "negative column " + std::to_string(column));
}

api_bool AdjustTreeBoxColumnWidthToContents(api_handle treeBox, int32_t column) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/AdjustTreeBoxColumnWidthToContents");
  if (t == nullptr || !ColumnOk(column, "TreeBox/AdjustTreeBoxColumnWidthToContents")) return 0;
  t->FitColumnToContents(column);
  return 1;
}

api_bool ClearTreeBox(api_handle treeBox) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/ClearTreeBox");
  if (t == nullptr) return 0;
  t->ClearNodes();
  return 1;
}

api_handle CreateTreeBox(api_handle parent) {
  QWidget* parentWidget = nullptr;
  if (!ParentWidgetOf(parent, "TreeBox/CreateTreeBox", parentWidget)) return nullptr;
  auto* tree = new TreeBoxView(parentWidget);
  // A new tree box has one column until SetTreeBoxNumberOfColumns changes it.
  tree->Model().SetColumnCount(1);
  auto* object = new ControlObject(ControlKind::TreeBox, tree, true);
  object->SetTree(tree);
  // Like the edit's completed routine, this reads nodeActivated each time it fires, so a routine
  // set later takes effect. The activated node reaches the routine as its handle.
  tree->onNodeActivated = [object](TreeNode* node, int column) {
    if (object->nodeActivated)
      object->nodeActivated.fn(object->Handle(), object->nodeActivated.context, HandleOf(node),
                               column);
  };
  return RegisterControl(object);
}

api_handle CreateTreeBoxNode(api_handle treeBox) {
  if (TreeOf(treeBox, "TreeBox/CreateTreeBoxNode") == nullptr) return nullptr;
  // The tree box is only validated. The new node belongs to no model until InsertTreeBoxNode puts
  // it in one.
  return HandleOf(new NodeObject);
}

api_handle CreateTreeBoxViewport(api_handle treeBox) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/CreateTreeBoxViewport");
  if (t == nullptr) return nullptr;
  // Wraps the tree box's existing viewport widget rather than creating a new one, and ties it to
  // the tree. The Viewport kind is what InsertSizerControl refuses to lay out.
  auto* viewport = new ControlObject(ControlKind::Viewport, t->viewport(), false);
  viewport->SetTree(t);
  return RegisterControl(viewport, false);
}

api_bool GetTreeBoxChild(api_handle treeBox, int32_t index, api_handle* node) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/GetTreeBoxChild");
  if (t == nullptr) return 0;
  // Children(nullptr) is the top-level list in insertion order, not the sorted display order.
  // Every index in these services counts in insertion order, so a sorted tree box can show index 0
  // anywhere.
  const auto& children = t->Model().Children(nullptr);
  // The range check comes before the null out-pointer check, so a bad index is the error reported
  // first.
  if (index < 0 || size_t(index) >= children.size())
    return Fail("TreeBox/GetTreeBoxChild", "no child at index " + std::to_string(index));
  if (node == nullptr) return Fail("TreeBox/GetTreeBoxChild", "null node");
  *node = HandleOf(children[size_t(index)]);
  return 1;
}

api_bool GetTreeBoxChildCount(api_handle treeBox, int32_t* count) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/GetTreeBoxChildCount");
  if (t == nullptr) return 0;
  if (count == nullptr) return Fail("TreeBox/GetTreeBoxChildCount", "null count");
  *count = int32_t(t->Model().Children(nullptr).size());
  return 1;
}

api_bool GetTreeBoxChildIndex(api_handle treeBox, api_handle node, int32_t* index) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/GetTreeBoxChildIndex");
  NodeObject* n = t != nullptr ? LookupNode(node, "TreeBox/GetTreeBoxChildIndex") : nullptr;
  if (n == nullptr) return 0;
  if (index == nullptr) return Fail("TreeBox/GetTreeBoxChildIndex", "null index");
  *index = n->Parent() == nullptr ? t->Model().ChildIndex(n) : -1;
  return 1;
}

api_bool GetTreeBoxCurrentNode(api_handle treeBox, api_handle* node) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/GetTreeBoxCurrentNode");
  if (t == nullptr) return 0;
  if (node == nullptr) return Fail("TreeBox/GetTreeBoxCurrentNode", "null node");
  *node = t->CurrentNode() != nullptr ? HandleOf(t->CurrentNode()) : nullptr;
  return 1;
}

api_bool GetTreeBoxNodeColText(api_handle node, int32_t column, api_text_sink sink,
                               void* context) {
  NodeObject* n = LookupNode(node, "TreeBox/GetTreeBoxNodeColText");
  if (n == nullptr || !ColumnOk(column, "TreeBox/GetTreeBoxNodeColText")) return 0;
  if (sink == nullptr) return Fail("TreeBox/GetTreeBoxNodeColText", "null sink");
  // The node need not be inserted in a tree box to have its text read.
  SendText(sink, context, n->Text(column));
  return 1;
}

api_bool GetTreeBoxNodeSelected(api_handle node, api_bool* selected) {
  NodeObject* n = LookupNode(node, "TreeBox/GetTreeBoxNodeSelected");
  if (n == nullptr) return 0;
  if (selected == nullptr) return Fail("TreeBox/GetTreeBoxNodeSelected", "null flag");
  *selected = n->IsSelected() ? 1 : 0;
  return 1;
}

api_bool InsertTreeBoxNode(api_handle treeBox, int32_t index, api_handle node) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/InsertTreeBoxNode");
  NodeObject* n = t != nullptr ? LookupNode(node, "TreeBox/InsertTreeBoxNode") : nullptr;
  if (n == nullptr) return 0;
  // A node can be in only one tree box at a time, and only once. An index equal to the child count
  // appends: with 3 children, 3 appends and 4 fails.
  if (n->Model() != nullptr)
    return Fail("TreeBox/InsertTreeBoxNode", "the node is inserted already");
  const int count = int(t->Model().Children(nullptr).size());
  if (index > count)
    return Fail("TreeBox/InsertTreeBoxNode", "index " + std::to_string(index) + " past the end");
  t->Model().Insert(nullptr, index, n);
  return 1;
}

api_bool RemoveTreeBoxNode(api_handle treeBox, int32_t index) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/RemoveTreeBoxNode");
  if (t == nullptr) return 0;
  const auto& children = t->Model().Children(nullptr);
  if (index < 0 || size_t(index) >= children.size())
    return Fail("TreeBox/RemoveTreeBoxNode", "no child at index " + std::to_string(index));
  // The node is removed by its position in insertion order.
  t->RemoveNode(children[size_t(index)]);
  return 1;
}

api_bool SetTreeBoxAlternateRowColorEnabled(api_handle treeBox, api_bool enabled) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SetTreeBoxAlternateRowColorEnabled");
  if (t == nullptr) return 0;
  t->setAlternatingRowColors(enabled != 0);
  return 1;
}

api_bool SetTreeBoxColumnVisible(api_handle treeBox, int32_t column, api_bool visible) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SetTreeBoxColumnVisible");
  if (t == nullptr || !ColumnOk(column, "TreeBox/SetTreeBoxColumnVisible")) return 0;
  t->SetColumnVisible(column, visible != 0);
  return 1;
}

api_bool SetTreeBoxCurrentNode(api_handle treeBox, api_handle node) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SetTreeBoxCurrentNode");
  if (t == nullptr) return 0;
  if (node == nullptr) {
    // A null node clears the current node instead of failing.
    t->SetCurrentNode(nullptr);
    return 1;
  }
  NodeObject* n = LookupNode(node, "TreeBox/SetTreeBoxCurrentNode");
  if (n == nullptr) return 0;
  // The node must be a top-level child of this very tree box; a node in another tree box or under
  // a parent is refused.
  if (n->Model() != &t->Model() || n->Parent() != nullptr)
    return Fail("TreeBox/SetTreeBoxCurrentNode", "the node is not a child of this tree box");
  t->SetCurrentNode(n);
  return 1;
}

api_bool SetTreeBoxHeaderSortingEnabled(api_handle treeBox, api_bool enabled) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SetTreeBoxHeaderSortingEnabled");
  if (t == nullptr) return 0;
  t->SetHeaderSortingEnabled(enabled != 0);
  return 1;
}

api_bool SetTreeBoxHeaderText(api_handle treeBox, int32_t column, const char16_t* text) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SetTreeBoxHeaderText");
  if (t == nullptr || !ColumnOk(column, "TreeBox/SetTreeBoxHeaderText")) return 0;
  t->Model().SetHeaderText(column, QtText(text));
  return 1;
}

api_bool SetTreeBoxHeaderVisible(api_handle treeBox, api_bool visible) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SetTreeBoxHeaderVisible");
  if (t == nullptr) return 0;
  t->header()->setVisible(visible != 0);
  return 1;
}

api_bool SetTreeBoxMultipleNodeSelectionEnabled(api_handle treeBox, api_bool enabled) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SetTreeBoxMultipleNodeSelectionEnabled");
  if (t == nullptr) return 0;
  t->SetMultipleSelection(enabled != 0);
  return 1;
}

api_bool SetTreeBoxNodeActivatedEventRoutine(api_handle treeBox, void* context,
                                             api_tree_node_event_routine routine) {
  ControlObject* c = LookupControl(treeBox, "TreeBox/SetTreeBoxNodeActivatedEventRoutine",
                                   {ControlKind::TreeBox}, "a tree box");
  if (c == nullptr) return 0;
  c->nodeActivated = {routine, context};
  return 1;
}

// Node edits go through the model so that a shown tree box repaints.
template <class Apply>
api_bool EditNode(api_handle node, int32_t column, const char* function, Apply apply) {
  // The node may be inserted or free. Only the column's sign is checked before `apply` runs.
  NodeObject* n = LookupNode(node, function);
  if (n == nullptr || !ColumnOk(column, function)) return 0;
  apply(*n);
  return 1;
}

api_bool SetTreeBoxNodeColAlignment(api_handle node, int32_t column, int32_t alignment) {
  // Only the horizontal bits of the caller's alignment are kept, and the vertical part is always
  // centred. For example, TOP|RIGHT becomes AlignRight|AlignVCenter.
  const Qt::Alignment a =
      Qt::Alignment(QtAlignment(alignment) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
  return EditNode(node, column, "TreeBox/SetTreeBoxNodeColAlignment",
                  [&](NodeObject& n) { TreeBoxModel::SetAlignment(&n, column, a); });
}

api_bool SetTreeBoxNodeColText(api_handle node, int32_t column, const char16_t* text) {
  // The text is converted before the node lookup; a null text sets empty text.
  const QString t = QtText(text);
  return EditNode(node, column, "TreeBox/SetTreeBoxNodeColText",
                  [&](NodeObject& n) { TreeBoxModel::SetText(&n, column, t); });
}

api_bool SetTreeBoxNodeColToolTip(api_handle node, int32_t column, const char16_t* toolTip) {
  const QString t = QtText(toolTip);
  return EditNode(node, column, "TreeBox/SetTreeBoxNodeColToolTip",
                  [&](NodeObject& n) { TreeBoxModel::SetToolTip(&n, column, t); });
}

api_bool SetTreeBoxNodeSelected(api_handle node, api_bool selected) {
  NodeObject* n = LookupNode(node, "TreeBox/SetTreeBoxNodeSelected");
  if (n == nullptr) return 0;
  // An inserted node is selected through its view, so the view's selection follows the change. A
  // free node gets only its flag set.
  if (TreeBoxView* view = ViewOf(*n))
    view->SetNodeSelected(n, selected != 0);
  else
    TreeBoxModel::SetSelectedFlag(n, selected != 0);
  return 1;
}

api_bool SetTreeBoxNumberOfColumns(api_handle treeBox, int32_t count) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SetTreeBoxNumberOfColumns");
  if (t == nullptr) return 0;
  // Zero or negative counts fail; any count of 1 or more is passed to the model.
  if (count < 1) return Fail("TreeBox/SetTreeBoxNumberOfColumns", "fewer than one column");
  t->Model().SetColumnCount(count);
  return 1;
}

api_bool SortTreeBox(api_handle treeBox, int32_t column, api_bool ascending) {
  TreeBoxView* t = TreeOf(treeBox, "TreeBox/SortTreeBox");
  if (t == nullptr || !ColumnOk(column, "TreeBox/SortTreeBox")) return 0;
  // Sorts the display through the view. The insertion order that child indices use is not changed
  // by sorting.
  t->SortBy(column, ascending != 0);
  return 1;
}

}  // namespace

void RegisterTreeBoxServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, TreeBox, AdjustTreeBoxColumnWidthToContents,
                  AdjustTreeBoxColumnWidthToContents);
  HOSTAPP_REPLACE(r, TreeBox, ClearTreeBox, ClearTreeBox);
  HOSTAPP_REPLACE(r, TreeBox, CreateTreeBox, CreateTreeBox);
  HOSTAPP_REPLACE(r, TreeBox, CreateTreeBoxNode, CreateTreeBoxNode);
  HOSTAPP_REPLACE(r, TreeBox, CreateTreeBoxViewport, CreateTreeBoxViewport);
  HOSTAPP_REPLACE(r, TreeBox, GetTreeBoxChild, GetTreeBoxChild);
  HOSTAPP_REPLACE(r, TreeBox, GetTreeBoxChildCount, GetTreeBoxChildCount);
  HOSTAPP_REPLACE(r, TreeBox, GetTreeBoxChildIndex, GetTreeBoxChildIndex);
  HOSTAPP_REPLACE(r, TreeBox, GetTreeBoxCurrentNode, GetTreeBoxCurrentNode);
  HOSTAPP_REPLACE(r, TreeBox, GetTreeBoxNodeColText, GetTreeBoxNodeColText);
  HOSTAPP_REPLACE(r, TreeBox, GetTreeBoxNodeSelected, GetTreeBoxNodeSelected);
  HOSTAPP_REPLACE(r, TreeBox, InsertTreeBoxNode, InsertTreeBoxNode);
  HOSTAPP_REPLACE(r, TreeBox, RemoveTreeBoxNode, RemoveTreeBoxNode);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxAlternateRowColorEnabled,
                  SetTreeBoxAlternateRowColorEnabled);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxColumnVisible, SetTreeBoxColumnVisible);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxCurrentNode, SetTreeBoxCurrentNode);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxHeaderSortingEnabled, SetTreeBoxHeaderSortingEnabled);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxHeaderText, SetTreeBoxHeaderText);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxHeaderVisible, SetTreeBoxHeaderVisible);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxMultipleNodeSelectionEnabled,
                  SetTreeBoxMultipleNodeSelectionEnabled);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxNodeActivatedEventRoutine,
                  SetTreeBoxNodeActivatedEventRoutine);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxNodeColAlignment, SetTreeBoxNodeColAlignment);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxNodeColText, SetTreeBoxNodeColText);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxNodeColToolTip, SetTreeBoxNodeColToolTip);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxNodeSelected, SetTreeBoxNodeSelected);
  HOSTAPP_REPLACE(r, TreeBox, SetTreeBoxNumberOfColumns, SetTreeBoxNumberOfColumns);
  HOSTAPP_REPLACE(r, TreeBox, SortTreeBox, SortTreeBox);
}

}  // namespace hostapp::panel
