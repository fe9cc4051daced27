// A tree box used as a flat list: nodes in columns under a header, all of
// them children of the root. The host keeps the nodes in insertion order and
// may show them sorted by a header column; a child index is the node's
// insertion position whatever the order on screen.
//
// Nodes belong to the tree box: TreeBox::Node is a light handle to one node,
// copied freely, never releasing anything; it is valid while its node is in
// the tree (removing the node, or clearing or destroying the tree box, ends
// it). The tree box itself owns its host handle like any Control.
// Errors: APIFunctionError naming the refused host call.
#ifndef TRVX_GUI_TREEBOX_H
#define TRVX_GUI_TREEBOX_H

#include <functional>
#include <memory>

#include "gui/Control.h"

namespace px {

class TreeBox : public Control {
 public:
  class Node;

  // An empty tree box ("TreeBox/CreateTreeBox"), child of `parent` or of none.
  explicit TreeBox(const Control* parent = nullptr);
  ~TreeBox() override;

  // The scrolled area where the nodes are shown, as a control of its own (the
  // target of file drag and drop). Created on first use, then the same object.
  Control& Viewport();

  void SetNumberOfColumns(int count);
  void ShowHeader(bool show = true);
  void SetHeaderText(int column, const String& text);
  void EnableHeaderSorting(bool enable = true);
  // Shows the nodes sorted by `column`; the child order stays.
  void Sort(int column, bool ascending = true);
  void ShowColumn(int column, bool show = true);
  void HideColumn(int column) { ShowColumn(column, false); }
  void EnableMultipleSelections(bool enable = true);
  void EnableAlternateRowColor(bool enable = true);
  void AdjustColumnWidthToContents(int column);

  int NumberOfChildren() const;
  // REQUIRES: 0 <= index < NumberOfChildren().
  Node Child(int index) const;
  // The node's index among the root's children; -1 when it is not one.
  int ChildIndex(const Node& node) const;
  // Removes and destroys the child at `index`.
  void Remove(int index);
  // Removes and destroys every node.
  void Clear();
  // The current node; a null Node when there is none.
  Node CurrentNode() const;
  // A null Node: no current node.
  void SetCurrentNode(const Node& node);

  // A node activated by the user (double click or Enter) in `column`.
  template <class R>
  void OnNodeActivated(void (R::*handler)(TreeBox& sender, Node& node, int column),
                       R& receiver) {
    R* r = &receiver;
    activated_ = [r, handler](TreeBox& s, Node& n, int c) { (r->*handler)(s, n, c); };
    RegisterActivated();
  }

 private:
  static void ActivatedRoutine(api_handle, void* context, api_handle node, int32_t column);
  void RegisterActivated();
  std::unique_ptr<Control> viewport_;
  std::function<void(TreeBox&, Node&, int)> activated_;
};

class TreeBox::Node {
 public:
  // A null node.
  Node() = default;
  // Creates a node with empty texts and inserts it among the root's children
  // of `tree` at `index` (-1 appends).
  explicit Node(TreeBox& tree, int index = -1);
  // A node handle the host gave out.
  static Node FromHandle(api_handle handle) {
    Node node;
    node.handle_ = handle;
    return node;
  }

  bool IsNull() const { return handle_ == nullptr; }
  api_handle Handle() const { return handle_; }
  friend bool operator==(const Node& a, const Node& b) { return a.handle_ == b.handle_; }

  String Text(int column) const;
  void SetText(int column, const String& text);
  void SetToolTip(int column, const String& toolTip);
  // TextAlign values.
  void SetAlignment(int column, int alignment);
  bool IsSelected() const;
  // Calls no handler.
  void Select(bool select = true);

 private:
  api_handle handle_ = nullptr;
};

}  // namespace px

#endif
