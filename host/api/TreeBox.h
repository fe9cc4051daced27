// "TreeBox/...": lists of nodes in columns with a header. This API keeps nodes
// at the root only (a flat list). The tree box keeps its nodes in insertion
// order and may show them sorted by a header column: a child index is always
// the node's 0-based insertion position among the root's children, whatever
// the order on screen. Node handles belong to the tree box once inserted:
// each node keeps one handle for its life, which ends when the node is removed
// or the tree box cleared or destroyed. A node created but never inserted is
// the module's, released with Global/DestroyObject. Widget rules: Control.h.
#ifndef TRVX_HOST_API_TREEBOX_H
#define TRVX_HOST_API_TREEBOX_H

#include "host/api/Types.h"

extern "C" {

// The user activated `node` of tree box `sender` (a double click or Enter) in
// `column`.
typedef void (*api_tree_node_event_routine)(api_handle sender, void* context, api_handle node,
                                            int32_t column);

}  // extern "C"

#define TRVX_API_TREEBOX(X)                                                                        \
  /* Widens or narrows `column` to fit its header and node texts. */                               \
  X(TreeBox, AdjustTreeBoxColumnWidthToContents, api_bool, (api_handle treeBox, int32_t column))   \
  /* Removes and destroys every node; no node is current or selected afterwards. */                \
  X(TreeBox, ClearTreeBox, api_bool, (api_handle treeBox))                                         \
  /* A new empty tree box with one column, header shown, single selection, child of */             \
  /* `parent` (null: none). */                                                                     \
  X(TreeBox, CreateTreeBox, api_handle, (api_handle parent))                                       \
  /* A new node with empty texts, not yet in the tree; insert it with */                           \
  /* InsertTreeBoxNode. */                                                                         \
  X(TreeBox, CreateTreeBoxNode, api_handle, (api_handle treeBox))                                  \
  /* The scrolled area of `treeBox` where its nodes are shown, as a control (for */                \
  /* file drag and drop routines). Each call gives a new handle, the caller's; */                  \
  /* releasing it leaves the viewport alone. */                                                    \
  X(TreeBox, CreateTreeBoxViewport, api_handle, (api_handle treeBox))                              \
  /* The root's child at `index` (0 <= index < count). */                                          \
  X(TreeBox, GetTreeBoxChild, api_bool, (api_handle treeBox, int32_t index, api_handle* node))     \
  /* The number of the root's children. */                                                         \
  X(TreeBox, GetTreeBoxChildCount, api_bool, (api_handle treeBox, int32_t* count))                 \
  /* The index of `node` among the root's children; -1 when it is not one of them. */              \
  X(TreeBox, GetTreeBoxChildIndex, api_bool,                                                       \
    (api_handle treeBox, api_handle node, int32_t* index))                                         \
  /* The current node (the one with the keyboard focus frame); null when none. */                  \
  X(TreeBox, GetTreeBoxCurrentNode, api_bool, (api_handle treeBox, api_handle* node))              \
  /* The text of `node` in `column`, handed to sink(context, text) once. */                        \
  X(TreeBox, GetTreeBoxNodeColText, api_bool,                                                      \
    (api_handle node, int32_t column, api_text_sink sink, void* context))                          \
  /* Whether `node` is selected. */                                                                \
  X(TreeBox, GetTreeBoxNodeSelected, api_bool, (api_handle node, api_bool* selected))              \
  /* Inserts a created `node` among the root's children at `index` (-1 or the child */             \
  /* count appends); the tree box takes it over. */                                                \
  X(TreeBox, InsertTreeBoxNode, api_bool, (api_handle treeBox, int32_t index, api_handle node))    \
  /* Removes and destroys the root's child at `index`; later children move up one. */              \
  /* When it was current, the host picks another current node or none. */                          \
  X(TreeBox, RemoveTreeBoxNode, api_bool, (api_handle treeBox, int32_t index))                     \
  /* 1: rows are painted in alternating colours. */                                                \
  X(TreeBox, SetTreeBoxAlternateRowColorEnabled, api_bool, (api_handle treeBox, api_bool enabled)) \
  /* Shows (1) or hides (0) `column`; a hidden column keeps its texts. */                          \
  X(TreeBox, SetTreeBoxColumnVisible, api_bool,                                                    \
    (api_handle treeBox, int32_t column, api_bool visible))                                        \
  /* Makes `node` (a child of the root) current; null: no current node. */                         \
  X(TreeBox, SetTreeBoxCurrentNode, api_bool, (api_handle treeBox, api_handle node))               \
  /* 1: clicking a header sorts the nodes on screen by that column. */                             \
  X(TreeBox, SetTreeBoxHeaderSortingEnabled, api_bool, (api_handle treeBox, api_bool enabled))     \
  /* The header text of `column`. */                                                               \
  X(TreeBox, SetTreeBoxHeaderText, api_bool,                                                       \
    (api_handle treeBox, int32_t column, const char16_t* text))                                    \
  /* Shows (1) or hides (0) the header. */                                                         \
  X(TreeBox, SetTreeBoxHeaderVisible, api_bool, (api_handle treeBox, api_bool visible))            \
  /* 1: the user may select several nodes at once; 0: one at most. */                              \
  X(TreeBox, SetTreeBoxMultipleNodeSelectionEnabled, api_bool,                                     \
    (api_handle treeBox, api_bool enabled))                                                        \
  /* Registers (or with null removes) the routine called when a node is activated. */              \
  X(TreeBox, SetTreeBoxNodeActivatedEventRoutine, api_bool,                                        \
    (api_handle treeBox, void* context, api_tree_node_event_routine routine))                      \
  /* Horizontal alignment of `node`'s text in `column` (API_TEXT_ALIGN_*). */                      \
  X(TreeBox, SetTreeBoxNodeColAlignment, api_bool,                                                 \
    (api_handle node, int32_t column, int32_t alignment))                                          \
  /* The text of `node` in `column` (plain). */                                                    \
  X(TreeBox, SetTreeBoxNodeColText, api_bool,                                                      \
    (api_handle node, int32_t column, const char16_t* text))                                       \
  /* The tooltip of `node` in `column`; empty: none. */                                            \
  X(TreeBox, SetTreeBoxNodeColToolTip, api_bool,                                                   \
    (api_handle node, int32_t column, const char16_t* toolTip))                                    \
  /* Selects (1) or deselects (0) `node`; calls no routine. */                                     \
  X(TreeBox, SetTreeBoxNodeSelected, api_bool, (api_handle node, api_bool selected))               \
  /* The number of columns (at least 1); nodes keep the texts of remaining columns. */             \
  X(TreeBox, SetTreeBoxNumberOfColumns, api_bool, (api_handle treeBox, int32_t count))             \
  /* Shows the nodes sorted by `column`, ascending when 1; the child order stays. */               \
  X(TreeBox, SortTreeBox, api_bool, (api_handle treeBox, int32_t column, api_bool ascending))

#endif  // TRVX_HOST_API_TREEBOX_H
