/*
 * Binds a list view to the host tree-box API. TreeBox passes column, header, sort, selection and
 * child calls on its own handle, while Node passes per-cell and selection calls on a node handle.
 * Activation events come back through a static routine that recovers the TreeBox from its context
 * pointer.
 */
#include "gui/TreeBox.h"

#include "host/ErrorHandler.h"
#include "host/HostCall.h"

namespace px {

namespace {

// The viewport handle is the caller's to release, like a control's.
class ViewportControl : public Control {
 public:
  // The host makes the viewport for this tree box; as for any Control, the wrapper is then
  // answerable for the handle.
  explicit ViewportControl(api_handle treeBox)
      : Control(API->TreeBox.CreateTreeBoxViewport(treeBox), "CreateTreeBoxViewport") {}
};

}  // namespace

TreeBox::TreeBox(const Control* parent)
    : Control(API->TreeBox.CreateTreeBox(ParentHandle(parent)), "CreateTreeBox") {}

// The viewport handle goes before the tree box's own.
TreeBox::~TreeBox() { viewport_.reset(); }

Control& TreeBox::Viewport() {
  // The viewport is made on the first call only; later calls return the same object, so a
  // reference to it stays usable until the tree box is destroyed.
  if (viewport_ == nullptr) viewport_ = std::make_unique<ViewportControl>(Handle());
  return *viewport_;
}

void TreeBox::SetNumberOfColumns(int count) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxNumberOfColumns, Handle(), count);
}

void TreeBox::ShowHeader(bool show) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxHeaderVisible, Handle(), show ? 1 : 0);
}

void TreeBox::SetHeaderText(int column, const String& text) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxHeaderText, Handle(), column, text.c_str());
}

void TreeBox::EnableHeaderSorting(bool enable) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxHeaderSortingEnabled, Handle(), enable ? 1 : 0);
}

void TreeBox::Sort(int column, bool ascending) {
  TRVX_HOST_CALL(TreeBox, SortTreeBox, Handle(), column, ascending ? 1 : 0);
}

void TreeBox::ShowColumn(int column, bool show) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxColumnVisible, Handle(), column, show ? 1 : 0);
}

void TreeBox::EnableMultipleSelections(bool enable) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxMultipleNodeSelectionEnabled, Handle(), enable ? 1 : 0);
}

void TreeBox::EnableAlternateRowColor(bool enable) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxAlternateRowColorEnabled, Handle(), enable ? 1 : 0);
}

void TreeBox::AdjustColumnWidthToContents(int column) {
  TRVX_HOST_CALL(TreeBox, AdjustTreeBoxColumnWidthToContents, Handle(), column);
}

int TreeBox::NumberOfChildren() const {
  int32_t count = 0;
  TRVX_HOST_CALL(TreeBox, GetTreeBoxChildCount, Handle(), &count);
  return count;
}

TreeBox::Node TreeBox::Child(int index) const {
  api_handle node = nullptr;
  TRVX_HOST_CALL(TreeBox, GetTreeBoxChild, Handle(), index, &node);
  return Node::FromHandle(node);
}

int TreeBox::ChildIndex(const Node& node) const {
  int32_t index = -1;
  TRVX_HOST_CALL(TreeBox, GetTreeBoxChildIndex, Handle(), node.Handle(), &index);
  return index;
}

// The index counts insertion positions among the root's children, not sorted rows on screen.
void TreeBox::Remove(int index) { TRVX_HOST_CALL(TreeBox, RemoveTreeBoxNode, Handle(), index); }

void TreeBox::Clear() { TRVX_HOST_CALL(TreeBox, ClearTreeBox, Handle()); }

TreeBox::Node TreeBox::CurrentNode() const {
  api_handle node = nullptr;
  TRVX_HOST_CALL(TreeBox, GetTreeBoxCurrentNode, Handle(), &node);
  // A null handle from the host gives a Node whose IsNull() is true.
  return Node::FromHandle(node);
}

void TreeBox::SetCurrentNode(const Node& node) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxCurrentNode, Handle(), node.Handle());
}

void TreeBox::RegisterActivated() {
  // This object is passed as the context pointer, so the TreeBox must neither move nor be
  // destroyed while the host can still fire the event.
  TRVX_HOST_CALL(TreeBox, SetTreeBoxNodeActivatedEventRoutine, Handle(), this,
                 &TreeBox::ActivatedRoutine);
}

void TreeBox::ActivatedRoutine(api_handle, void* context, api_handle node, int32_t column) {
  // The work runs under HandleErrors so that no exception from the user's handler crosses back
  // into the host.
  HandleErrors([&] {
    TreeBox& tree = *static_cast<TreeBox*>(context);
    Node n = Node::FromHandle(node);
    // OnNodeActivated sets activated_ before it registers this routine, so activated_ is never
    // empty here.
    tree.activated_(tree, n, column);
  });
}

// There are two host steps: create a detached node, then insert it at the index. The tree owns the
// handle only once the insertion succeeds.
TreeBox::Node::Node(TreeBox& tree, int index)
    : handle_(RequireHandle(API->TreeBox.CreateTreeBoxNode(tree.Handle()), "CreateTreeBoxNode")) {
  if (!API->TreeBox.InsertTreeBoxNode(tree.Handle(), index, handle_)) {
    // The error is built before DestroyObject so that it captures the failed insertion rather than
    // the release.
    APIFunctionError error("InsertTreeBoxNode");  // the host's error code of this failure
    API->Global.DestroyObject(handle_);           // never inserted: still ours
    throw error;
  }
}

String TreeBox::Node::Text(int column) const {
  String text;
  // The host returns the text through the StoreText callback, with &text as its context.
  TRVX_HOST_CALL(TreeBox, GetTreeBoxNodeColText, handle_, column, &StoreText, &text);
  return text;
}

void TreeBox::Node::SetText(int column, const String& text) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxNodeColText, handle_, column, text.c_str());
}

void TreeBox::Node::SetToolTip(int column, const String& toolTip) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxNodeColToolTip, handle_, column, toolTip.c_str());
}

void TreeBox::Node::SetAlignment(int column, int alignment) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxNodeColAlignment, handle_, column, alignment);
}

bool TreeBox::Node::IsSelected() const {
  api_bool selected = 0;
  TRVX_HOST_CALL(TreeBox, GetTreeBoxNodeSelected, handle_, &selected);
  // Any nonzero value from the host counts as selected.
  return selected != 0;
}

void TreeBox::Node::Select(bool select) {
  TRVX_HOST_CALL(TreeBox, SetTreeBoxNodeSelected, handle_, select ? 1 : 0);
}

}  // namespace px
