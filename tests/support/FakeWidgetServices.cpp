// The fake widget host's host functions: each records its call (refusing it
// when it is the host's `failing` one) and works on the fake's objects.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/String.h"
#include "tests/support/FakeWidgetServices.h"

namespace trvx::test {

using namespace fake;

namespace {

// Every host function reaches the fake through this, so none may run while no fake exists.
FakeWidgetHost& F() { return FakeWidgetHost::Current(); }

// "Control_SetControlVisible" -> "Control/SetControlVisible".
std::string CallName(const char* function) {
  std::string name = function;
  // Only the first underscore becomes a slash; later ones in the name stay.
  name[name.find('_')] = '/';
  return name;
}

// Records without the failing check, so a function using it can never be refused; __VA_OPT__ drops
// the comma when there are no arguments.
#define RECORD(...) F().Record(CallName(__func__).c_str() __VA_OPT__(, ) __VA_ARGS__)

// Records the call, then refuses it when it is the host's `failing` one.
template <class... A>
bool Enter(const char* function, A... args) {
  const std::string name = CallName(function);
  // The call is recorded before the failing check, so a refused call still appears in the log.
  F().Record(name.c_str(), args...);
  if (F().failing != name) return true;
  // The refusal goes through Fail, so the failure text reads as the call name followed by ":
  // refused".
  F().Fail(name + ": refused");
  return false;
}

// Refuses a call whose handle is not a live object of `kind` (any control when
// null).
bool RequireLive(const char* function, api_handle handle, const char* kind = nullptr) {
  // With a null kind, only controls and buttons pass, as Live decides.
  if (F().Live(handle, kind)) return true;
  F().Fail(CallName(function) + ": invalid handle");
  return false;
}

// The two checks in a host function, returning from it when they refuse.
#define ENTER(...)                                                            \
  do {                                                                        \
    if (!Enter(__func__ __VA_OPT__(, ) __VA_ARGS__)) return {};               \
  } while (false)
// `return {}` yields 0 for an api_bool and null for an api_handle, so both macros serve either
// kind of function; ENTER comes first in every user, so a call with a bad handle is still
// recorded.
#define REQUIRE_LIVE(handle, ...)                                             \
  do {                                                                        \
    if (!RequireLive(__func__, handle __VA_OPT__(, ) __VA_ARGS__)) return {}; \
  } while (false)

// A null text is kept as an empty string.
std::u16string Text(const char16_t* t) { return t != nullptr ? std::u16string(t) : u""; }

// A call's argument as the fake keeps it: flags as bool, texts as strings.
template <class Field, class Value>
void Store(Field& field, Value value) {
  // Chosen by field type at compile time: a flag becomes true for any nonzero value, a char16_t
  // pointer is copied into a string, and anything else is assigned as is.
  if constexpr (std::is_same_v<Field, bool>)
    field = value != 0;
  else if constexpr (std::is_same_v<Field, std::u16string>)
    field = Text(value);
  else
    field = value;
}

// The calls that only keep their argument in a field of a live object of
// `kind` (any control when null) or give it back. Each records itself as
// `function` with the arguments it was given.
template <class Field, class Value>
api_bool Set(const char* function, api_handle h, const char* kind, Field FakeObject::*field,
             Value value) {
  // The short-circuit skips the handle check for a refused call, so it fails as refused rather
  // than as an invalid handle.
  if (!Enter(function, h, value) || !RequireLive(function, h, kind)) return 0;
  Store(O(h)->*field, value);
  return 1;
}
template <class Field, class Value>
api_bool SetColumn(const char* function, api_handle h, const char* kind,
                   std::map<int, Field> FakeObject::*field, int32_t column, Value value) {
  if (!Enter(function, h, column, value) || !RequireLive(function, h, kind)) return 0;
  // operator[] creates the column's entry on first write; any column number is taken, including
  // one beyond `columns` or negative.
  Store((O(h)->*field)[column], value);
  return 1;
}
template <class Routine>
api_bool SetRoutine(const char* function, api_handle h, const char* kind,
                    Routine FakeObject::*routine, void* FakeObject::*context, void* c, Routine r) {
  if (!Enter(function, h, c, r) || !RequireLive(function, h, kind)) return 0;
  // Routine and context are stored together; a null routine makes the matching user action skip
  // the call.
  O(h)->*routine = r;
  O(h)->*context = c;
  return 1;
}
template <class Field, class Out>
api_bool Get(const char* function, api_handle h, const char* kind, Field FakeObject::*field,
             Out* out) {
  if (!Enter(function, h, out) || !RequireLive(function, h, kind)) return 0;
  // A bool field comes back as 1 or 0; any other field is copied as is, such as a tree box's
  // current node into an api_handle.
  if constexpr (std::is_same_v<Field, bool>)
    *out = O(h)->*field ? 1 : 0;
  else
    *out = O(h)->*field;
  return 1;
}
api_bool GetPair(const char* function, api_handle h, int FakeObject::*first,
                 int FakeObject::*second, int32_t* a, int32_t* b) {
  // No kind is given, so these getters accept any control.
  if (!Enter(function, h, a, b) || !RequireLive(function, h)) return 0;
  *a = O(h)->*first;
  *b = O(h)->*second;
  return 1;
}

// Points every control that ControlsOf collects from the control's sizer at that control, which is
// what GetControlWindow walks.
void SetParents(FakeObject* control) {
  if (control->sizer == nullptr) return;
  std::vector<FakeObject*> children;
  ControlsOf(control->sizer, children);
  // Rerun whenever a sizer is attached or gains an item, so controls added after attaching still
  // get their parent.
  for (FakeObject* c : children) c->parent = control;
}

FakeObject* Holder(FakeObject* sizer) {
  while (sizer != nullptr && sizer->kind == "Sizer") sizer = sizer->holder;
  return sizer;
}

FakeObject* NewCreated(const std::string& kind, api_handle parent) {
  FakeObject* o = F().New(kind);
  // The parent is stored without a liveness check; a null parent leaves the object at the top of
  // its own parent chain.
  o->parent = O(parent);
  // Only these creation calls land in `created`; fonts, bitmaps, nodes, viewports, views and image
  // windows do not.
  F().created.push_back(o);
  return o;
}

// Control
api_bool Control_AdjustControlToContents(api_handle c) {
  ENTER(c);
  REQUIRE_LIVE(c);
  FakeObject* o = O(c);
  // The control takes its own wanted size first, then every control inside gets its wanted size.
  FakeWidgetHost::WantedSize(o, o->width, o->height);
  FakeWidgetHost::Layout(o);
  return 1;
}
api_handle Control_CreateControl(api_handle parent) {
  // A creation call checks nothing but the failing name, and a refused one returns a null handle.
  ENTER(parent);
  return NewCreated("Control", parent);
}
api_bool Control_EnsureControlLayoutUpdated(api_handle c) {
  ENTER(c);
  REQUIRE_LIVE(c);
  // Unlike AdjustControlToContents, the control's own size is left alone.
  FakeWidgetHost::Layout(O(c));
  return 1;
}
api_bool Control_GetClientRect(api_handle c, api_rect* r) {
  ENTER(c, r);
  REQUIRE_LIVE(c);
  *r = api_rect{0, 0, O(c)->width, O(c)->height};
  return 1;
}
api_bool Control_GetControlDisplayPixelRatio(api_handle c, double* ratio) {
  ENTER(c, ratio);
  REQUIRE_LIVE(c);
  *ratio = F().displayPixelRatio;
  return 1;
}
api_handle Control_GetControlFont(api_handle c) {
  ENTER(c);
  REQUIRE_LIVE(c);
  // Each call makes a new Font object, so two calls never return the same handle.
  return F().New("Font");
}
api_bool Control_GetControlMaxSize(api_handle c, int32_t* w, int32_t* h) {
  return GetPair(__func__, c, &FakeObject::maxWidth, &FakeObject::maxHeight, w, h);
}
api_bool Control_GetControlMinSize(api_handle c, int32_t* w, int32_t* h) {
  return GetPair(__func__, c, &FakeObject::minWidth, &FakeObject::minHeight, w, h);
}
api_bool Control_GetControlPosition(api_handle c, int32_t* x, int32_t* y) {
  return GetPair(__func__, c, &FakeObject::x, &FakeObject::y, x, y);
}
api_bool Control_GetControlResourcePixelRatio(api_handle c, double* ratio) {
  ENTER(c, ratio);
  REQUIRE_LIVE(c);
  *ratio = F().resourcePixelRatio;
  return 1;
}
api_bool Control_GetControlVisible(api_handle c, api_bool* visible) {
  return Get(__func__, c, nullptr, &FakeObject::visible, visible);
}
api_bool Control_GetControlWindow(api_handle c, api_handle* window) {
  ENTER(c, window);
  REQUIRE_LIVE(c);
  FakeObject* o = O(c);
  while (o->parent != nullptr) o = o->parent;
  *window = o;
  return 1;
}
api_bool Control_SetControlEnabled(api_handle c, api_bool enabled) {
  return Set(__func__, c, nullptr, &FakeObject::enabled, enabled);
}
void SetMin(FakeObject* o, int w, int h) {
  // A negative value leaves that limit alone; SetMin(o, 50, -1) changes only the minimum width.
  if (w >= 0) o->minWidth = w;
  if (h >= 0) o->minHeight = h;
}
void SetMax(FakeObject* o, int w, int h) {
  if (w >= 0) o->maxWidth = w;
  if (h >= 0) o->maxHeight = h;
}
void SetFixed(FakeObject* o, int w, int h) {
  // A fixed size is a minimum and a maximum of the same value, so the clamp pins the size to it.
  SetMin(o, w, h);
  SetMax(o, w, h);
}
// Pulls the current size back inside the limits after they change.
void Hold(FakeObject* o) {
  o->width = Clamp(o->width, o->minWidth, o->maxWidth);
  o->height = Clamp(o->height, o->minHeight, o->maxHeight);
}
// The limit calls: `set` changes the limits, and the size is held within them.
api_bool Limit(const char* function, api_handle c, void (*set)(FakeObject*, int, int), int32_t w,
               int32_t h) {
  if (!Enter(function, c, w, h) || !RequireLive(function, c)) return 0;
  set(O(c), w, h);
  // Example: after a fixed width of 80, a control 100 wide becomes 80.
  Hold(O(c));
  return 1;
}
api_bool Control_SetControlFixedSize(api_handle c, int32_t w, int32_t h) {
  return Limit(__func__, c, SetFixed, w, h);
}
api_bool Control_SetControlFocus(api_handle c) {
  ENTER(c);
  REQUIRE_LIVE(c);
  ++O(c)->focusCount;
  return 1;
}
api_bool Control_SetControlMaxSize(api_handle c, int32_t w, int32_t h) {
  return Limit(__func__, c, SetMax, w, h);
}
api_bool Control_SetControlMinSize(api_handle c, int32_t w, int32_t h) {
  return Limit(__func__, c, SetMin, w, h);
}
api_bool Control_SetControlPosition(api_handle c, int32_t x, int32_t y) {
  ENTER(c, x, y);
  REQUIRE_LIVE(c);
  O(c)->x = x;
  O(c)->y = y;
  return 1;
}
api_bool Control_SetControlSize(api_handle c, int32_t w, int32_t h) {
  ENTER(c, w, h);
  REQUIRE_LIVE(c);
  // A negative value keeps that dimension.
  if (w >= 0) O(c)->width = w;
  if (h >= 0) O(c)->height = h;
  // The new size is clamped, so with a maximum width of 80 a request for 120 leaves the width at
  // 80.
  Hold(O(c));
  return 1;
}
api_bool Control_SetControlSizer(api_handle c, api_handle sizer) {
  ENTER(c, sizer);
  REQUIRE_LIVE(c);
  REQUIRE_LIVE(sizer, "Sizer");
  O(c)->sizer = O(sizer);
  // The back link lets Holder find this control from any sizer nested inside.
  O(sizer)->holder = O(c);
  // Controls already in the sizer get their parent now; later insertions get it in Insert.
  SetParents(O(c));
  return 1;
}
api_bool Control_SetControlUpdatesEnabled(api_handle c, api_bool enabled) {
  return Set(__func__, c, nullptr, &FakeObject::updatesEnabled, enabled);
}
api_bool Control_SetControlVisible(api_handle c, api_bool visible) {
  return Set(__func__, c, nullptr, &FakeObject::visible, visible);
}
api_bool Control_SetFileDragEventRoutine(api_handle c, void* context,
                                         api_file_drag_event_routine routine) {
  return SetRoutine(__func__, c, nullptr, &FakeObject::drag, &FakeObject::dragContext,
                    context, routine);
}
api_bool Control_SetFileDropEventRoutine(api_handle c, void* context,
                                         api_file_drop_event_routine routine) {
  return SetRoutine(__func__, c, nullptr, &FakeObject::drop, &FakeObject::dropContext,
                    context, routine);
}
api_bool Control_SetWindowTitle(api_handle c, const char16_t* title) {
  return Set(__func__, c, nullptr, &FakeObject::title, title);
}
api_bool Control_SetWindowToolTip(api_handle c, const char16_t* toolTip) {
  return Set(__func__, c, nullptr, &FakeObject::toolTip, toolTip);
}

// Sizer
api_handle Sizer_CreateSizer(api_bool vertical) {
  ENTER(vertical);
  // Sizers have no parent; they reach a control only through holder links.
  FakeObject* s = NewCreated("Sizer", nullptr);
  s->vertical = vertical != 0;
  return s;
}
api_bool Sizer_GetSizerDisplayPixelRatio(api_handle s, double* ratio) {
  ENTER(s, ratio);
  REQUIRE_LIVE(s, "Sizer");
  *ratio = F().displayPixelRatio;
  return 1;
}
bool Insert(FakeObject* s, int index, FakeObject::Item item) {
  // A negative or past-the-end index appends: index -1 on a sizer with 3 items inserts at position
  // 3.
  if (index < 0 || index > int(s->items.size())) index = int(s->items.size());
  s->items.insert(s->items.begin() + index, item);
  // Reparenting happens only once the sizer chain reaches a control; until then SetControlSizer
  // does it.
  if (FakeObject* holder = Holder(s)) SetParents(holder);
  return true;
}
api_bool Sizer_InsertSizer(api_handle s, int32_t index, api_handle child, int32_t stretch) {
  ENTER(s, index, child, stretch);
  REQUIRE_LIVE(s, "Sizer");
  REQUIRE_LIVE(child, "Sizer");
  // The holder link is set before insertion, so Holder climbs from the child through `s`.
  O(child)->holder = O(s);
  return Insert(O(s), index, {O(child), stretch, 0});
}
api_bool Sizer_InsertSizerControl(api_handle s, int32_t index, api_handle c, int32_t stretch) {
  ENTER(s, index, c, stretch);
  REQUIRE_LIVE(s, "Sizer");
  REQUIRE_LIVE(c);
  return Insert(O(s), index, {O(c), stretch, 0});
}
api_bool Sizer_InsertSizerSpacing(api_handle s, int32_t index, int32_t size) {
  ENTER(s, index, size);
  REQUIRE_LIVE(s, "Sizer");
  // A spacing item has no object and a fixed size in the sizer's direction.
  return Insert(O(s), index, {nullptr, 0, size});
}
api_bool Sizer_InsertSizerStretch(api_handle s, int32_t index, int32_t stretch) {
  ENTER(s, index, stretch);
  REQUIRE_LIVE(s, "Sizer");
  // A stretch item has no object and zero size, so WantedSize counts it with no room of its own
  // but with spacing around it.
  return Insert(O(s), index, {nullptr, stretch, 0});
}
api_bool Sizer_SetSizerMargin(api_handle s, int32_t margin) {
  return Set(__func__, s, "Sizer", &FakeObject::margin, margin);
}
api_bool Sizer_SetSizerSpacing(api_handle s, int32_t spacing) {
  return Set(__func__, s, "Sizer", &FakeObject::spacing, spacing);
}

// Label, Frame
api_handle Label_CreateLabel(api_handle parent) {
  ENTER(parent);
  return NewCreated("Label", parent);
}
api_bool Label_SetLabelAlignment(api_handle l, int32_t alignment) {
  return Set(__func__, l, "Label", &FakeObject::alignment, alignment);
}
api_bool Label_SetLabelMargin(api_handle l, int32_t margin) {
  return Set(__func__, l, "Label", &FakeObject::labelMargin, margin);
}
api_bool Label_SetLabelRichTextEnabled(api_handle l, api_bool enabled) {
  return Set(__func__, l, "Label", &FakeObject::richText, enabled);
}
api_bool Label_SetLabelText(api_handle l, const char16_t* text) {
  return Set(__func__, l, "Label", &FakeObject::text, text);
}
api_bool Label_SetLabelWordWrappingEnabled(api_handle l, api_bool enabled) {
  return Set(__func__, l, "Label", &FakeObject::wordWrapping, enabled);
}
api_bool Frame_SetFrameStyle(api_handle c, int32_t style) {
  return Set(__func__, c, "Label", &FakeObject::frameStyle, style);
}

// Button
api_handle Button_CreateCheckBox(api_handle parent) {
  ENTER(parent);
  return NewCreated("CheckBox", parent);
}
api_handle Button_CreatePushButton(api_handle parent) {
  ENTER(parent);
  return NewCreated("PushButton", parent);
}
api_handle Button_CreateToolButton(api_handle parent) {
  ENTER(parent);
  return NewCreated("ToolButton", parent);
}
api_bool Button_GetButtonChecked(api_handle b, api_bool* checked) {
  return Get(__func__, b, nullptr, &FakeObject::checked, checked);
}
api_bool Button_SetButtonChecked(api_handle b, api_bool checked) {
  return Set(__func__, b, "CheckBox", &FakeObject::checked, checked);
}
api_bool Button_SetButtonClickEventRoutine(api_handle b, void* context,
                                           api_button_click_event_routine routine) {
  return SetRoutine(__func__, b, nullptr, &FakeObject::click, &FakeObject::clickContext,
                    context, routine);
}
api_bool Button_SetButtonIcon(api_handle b, api_handle bitmap) {
  ENTER(b, bitmap);
  REQUIRE_LIVE(b);
  // A null bitmap skips the check and clears the icon.
  if (bitmap != nullptr) REQUIRE_LIVE(bitmap, "Bitmap");
  // The icon keeps the bitmap's path, not its handle, so releasing the bitmap later leaves the
  // icon as set.
  O(b)->icon = bitmap != nullptr ? O(bitmap)->path : u"";
  return 1;
}
api_bool Button_SetButtonText(api_handle b, const char16_t* text) {
  return Set(__func__, b, nullptr, &FakeObject::text, text);
}

// Edit
api_handle Edit_CreateEdit(api_handle parent) {
  ENTER(parent);
  return NewCreated("Edit", parent);
}
api_bool Edit_GetEditText(api_handle e, api_text_sink sink, void* context) {
  ENTER(e, sink, context);
  REQUIRE_LIVE(e, "Edit");
  // The sink receives a pointer into the stored text that is valid only for this call.
  sink(context, O(e)->text.c_str());
  return 1;
}
api_bool Edit_SetEditCompletedEventRoutine(api_handle e, void* context,
                                           api_edit_event_routine routine) {
  return SetRoutine(__func__, e, "Edit", &FakeObject::completed, &FakeObject::completedContext,
                    context, routine);
}
api_bool Edit_SetEditSelected(api_handle e, api_bool all) {
  return Set(__func__, e, "Edit", &FakeObject::editSelected, all);
}
api_bool Edit_SetEditText(api_handle e, const char16_t* text) {
  return Set(__func__, e, "Edit", &FakeObject::text, text);
}

// Font, Bitmap
api_bool Font_GetFontHeight(api_handle f, int32_t* height) {
  ENTER(f, height);
  REQUIRE_LIVE(f, "Font");
  *height = F().fontHeight;
  return 1;
}
api_handle Bitmap_CreateBitmapFromFile(const char16_t* path) {
  ENTER(path);
  // Only a null path is refused; any other path makes a bitmap without touching the file system.
  if (path == nullptr) {
    F().Fail("Bitmap/CreateBitmapFromFile: null path");
    return nullptr;
  }
  FakeObject* b = F().New("Bitmap");
  b->path = path;
  return b;
}

// TreeBox
void Discard(FakeObject* tree, FakeObject* node) {
  // A released node fails every later liveness check; it stays in `objects` but leaves the tree.
  node->released = true;
  node->tree = nullptr;
  // A removed node stops being current, so GetTreeBoxCurrentNode then gives null.
  if (tree->current == node) tree->current = nullptr;
}
api_bool TreeBox_AdjustTreeBoxColumnWidthToContents(api_handle t, int32_t column) {
  ENTER(t, column);
  REQUIRE_LIVE(t, "TreeBox");
  // Only counts fits per column; no width is computed.
  ++O(t)->columnFits[column];
  return 1;
}
api_bool TreeBox_ClearTreeBox(api_handle t) {
  ENTER(t);
  REQUIRE_LIVE(t, "TreeBox");
  // Each node is released before the vector is cleared, so the loop walks an unchanged vector.
  for (FakeObject* n : O(t)->nodes) Discard(O(t), n);
  O(t)->nodes.clear();
  return 1;
}
api_handle TreeBox_CreateTreeBox(api_handle parent) {
  ENTER(parent);
  return NewCreated("TreeBox", parent);
}
api_handle TreeBox_CreateTreeBoxNode(api_handle t) {
  ENTER(t);
  REQUIRE_LIVE(t, "TreeBox");
  // The new node belongs to no tree until InsertTreeBoxNode places it.
  return F().New("Node");
}
api_handle TreeBox_CreateTreeBoxViewport(api_handle t) {
  ENTER(t);
  REQUIRE_LIVE(t, "TreeBox");
  FakeObject* v = F().New("Viewport");
  // The viewport's parent is its tree box.
  v->parent = O(t);
  return v;
}
api_bool TreeBox_GetTreeBoxChild(api_handle t, int32_t index, api_handle* node) {
  ENTER(t, index, node);
  REQUIRE_LIVE(t, "TreeBox");
  FakeObject* n = Child(O(t), index);
  // An index with no node fails and leaves *node unchanged.
  if (n == nullptr) {
    F().Fail("TreeBox/GetTreeBoxChild: index out of range");
    return 0;
  }
  *node = n;
  return 1;
}
api_bool TreeBox_GetTreeBoxChildCount(api_handle t, int32_t* count) {
  ENTER(t, count);
  REQUIRE_LIVE(t, "TreeBox");
  *count = int32_t(O(t)->nodes.size());
  return 1;
}
api_bool TreeBox_GetTreeBoxChildIndex(api_handle t, api_handle node, int32_t* index) {
  ENTER(t, node, index);
  REQUIRE_LIVE(t, "TreeBox");
  auto& nodes = O(t)->nodes;
  // The node is not checked; one not in this tree yields -1 and the call still succeeds.
  auto it = std::find(nodes.begin(), nodes.end(), O(node));
  *index = it == nodes.end() ? -1 : int32_t(it - nodes.begin());
  return 1;
}
api_bool TreeBox_GetTreeBoxCurrentNode(api_handle t, api_handle* node) {
  return Get(__func__, t, "TreeBox", &FakeObject::current, node);
}
api_bool TreeBox_GetTreeBoxNodeColText(api_handle n, int32_t column, api_text_sink sink,
                                       void* context) {
  ENTER(n, column, sink, context);
  REQUIRE_LIVE(n, "Node");
  // An unset column reads as empty, and operator[] adds an empty entry for it.
  sink(context, O(n)->colText[column].c_str());
  return 1;
}
api_bool TreeBox_GetTreeBoxNodeSelected(api_handle n, api_bool* selected) {
  return Get(__func__, n, "Node", &FakeObject::selected, selected);
}
api_bool TreeBox_InsertTreeBoxNode(api_handle t, int32_t index, api_handle node) {
  ENTER(t, index, node);
  REQUIRE_LIVE(t, "TreeBox");
  REQUIRE_LIVE(node, "Node");
  auto& nodes = O(t)->nodes;
  // Out-of-range indices append, as for sizer items.
  if (index < 0 || index > int(nodes.size())) index = int(nodes.size());
  nodes.insert(nodes.begin() + index, O(node));
  O(node)->tree = O(t);
  return 1;
}
api_bool TreeBox_RemoveTreeBoxNode(api_handle t, int32_t index) {
  ENTER(t, index);
  REQUIRE_LIVE(t, "TreeBox");
  FakeObject* n = Child(O(t), index);
  if (n == nullptr) {
    F().Fail("TreeBox/RemoveTreeBoxNode: index out of range");
    return 0;
  }
  // Released before erasing; the erase reuses the index already checked through Child.
  Discard(O(t), n);
  O(t)->nodes.erase(O(t)->nodes.begin() + index);
  return 1;
}
api_bool TreeBox_SetTreeBoxAlternateRowColorEnabled(api_handle t, api_bool enabled) {
  return Set(__func__, t, "TreeBox", &FakeObject::alternateRows, enabled);
}
api_bool TreeBox_SetTreeBoxColumnVisible(api_handle t, int32_t column, api_bool visible) {
  return SetColumn(__func__, t, "TreeBox", &FakeObject::columnVisible, column, visible);
}
api_bool TreeBox_SetTreeBoxCurrentNode(api_handle t, api_handle node) {
  ENTER(t, node);
  REQUIRE_LIVE(t, "TreeBox");
  // A null node skips the check and leaves the tree with no current node.
  if (node != nullptr) REQUIRE_LIVE(node, "Node");
  O(t)->current = O(node);
  return 1;
}
api_bool TreeBox_SetTreeBoxHeaderSortingEnabled(api_handle t, api_bool enabled) {
  return Set(__func__, t, "TreeBox", &FakeObject::headerSorting, enabled);
}
api_bool TreeBox_SetTreeBoxHeaderText(api_handle t, int32_t column, const char16_t* text) {
  return SetColumn(__func__, t, "TreeBox", &FakeObject::headers, column, text);
}
api_bool TreeBox_SetTreeBoxHeaderVisible(api_handle t, api_bool visible) {
  return Set(__func__, t, "TreeBox", &FakeObject::headerVisible, visible);
}
api_bool TreeBox_SetTreeBoxMultipleNodeSelectionEnabled(api_handle t, api_bool enabled) {
  return Set(__func__, t, "TreeBox", &FakeObject::multipleSelection, enabled);
}
api_bool TreeBox_SetTreeBoxNodeActivatedEventRoutine(api_handle t, void* context,
                                                     api_tree_node_event_routine routine) {
  return SetRoutine(__func__, t, "TreeBox", &FakeObject::activated, &FakeObject::activatedContext,
                    context, routine);
}
api_bool TreeBox_SetTreeBoxNodeColAlignment(api_handle n, int32_t column, int32_t alignment) {
  return SetColumn(__func__, n, "Node", &FakeObject::colAlignment, column, alignment);
}
api_bool TreeBox_SetTreeBoxNodeColText(api_handle n, int32_t column, const char16_t* text) {
  return SetColumn(__func__, n, "Node", &FakeObject::colText, column, text);
}
api_bool TreeBox_SetTreeBoxNodeColToolTip(api_handle n, int32_t column, const char16_t* tip) {
  return SetColumn(__func__, n, "Node", &FakeObject::colToolTip, column, tip);
}
api_bool TreeBox_SetTreeBoxNodeSelected(api_handle n, api_bool selected) {
  return Set(__func__, n, "Node", &FakeObject::selected, selected);
}
api_bool TreeBox_SetTreeBoxNumberOfColumns(api_handle t, int32_t count) {
  return Set(__func__, t, "TreeBox", &FakeObject::columns, count);
}
api_bool TreeBox_SortTreeBox(api_handle t, int32_t column, api_bool ascending) {
  ENTER(t, column, ascending);
  REQUIRE_LIVE(t, "TreeBox");
  // Only the column and order are kept; the node order is unchanged.
  O(t)->sortColumn = column;
  O(t)->sortAscending = ascending != 0;
  return 1;
}

// Dialog
api_bool Answer(bool directory, const char16_t* caption, const char16_t* initial,
                const char16_t* filters, api_bool* accepted, api_text_sink sink, void* context) {
  FakeWidgetHost& f = F();
  // Every dialog is logged, answered or not; any non-null initial directory counts, even an empty
  // one.
  f.dialogs.push_back({directory, Text(caption), Text(filters), initial != nullptr});
  bool accept = false;
  std::vector<std::u16string> paths;
  if (!f.answers.empty()) {
    // The front answer is used up even when it does not match. Example: with a directory answer
    // queued before a files answer, an open-files dialog pops the directory answer and is
    // cancelled, and a following directory dialog meets the files answer and is cancelled too.
    FakeWidgetHost::DialogAnswer a = f.answers.front();
    f.answers.pop_front();
    if (a.directory == directory && a.accept) {
      accept = true;
      paths = a.paths;
    }
  }
  *accepted = accept ? 1 : 0;
  // Paths reach the sink only for an accepted answer; a cancelled dialog still returns 1 and
  // reports through *accepted.
  if (accept)
    for (const auto& p : paths) sink(context, p.c_str());
  return 1;
}
api_bool Dialog_ExecuteGetDirectoryDialog(const char16_t* caption, const char16_t* initial,
                                          api_bool* accepted, api_text_sink sink, void* context) {
  ENTER(caption, initial, accepted, sink, context);
  return Answer(true, caption, initial, nullptr, accepted, sink, context);
}
api_bool Dialog_ExecuteOpenMultipleFilesDialog(const char16_t* caption, const char16_t* initial,
                                               const char16_t* filters, api_bool* accepted,
                                               api_text_sink sink, void* context) {
  ENTER(caption, initial, filters, accepted, sink, context);
  return Answer(false, caption, initial, filters, accepted, sink, context);
}

// ImageWindow
api_handle ImageWindow_GetImageWindowMainView(api_handle w) {
  ENTER(w);
  REQUIRE_LIVE(w, "ImageWindow");
  // Each call makes a new View, so two calls never give the same handle.
  FakeObject* v = F().New("View");
  v->window = O(w);
  return v;
}
api_bool ImageWindow_LoadImageWindows(const char16_t* path, const char* id, const char* hints,
                                      api_bool asCopy, api_bool allowMessages,
                                      api_handle_sink sink, void* context) {
  ENTER(path, id, hints, asCopy, allowMessages, sink, context);
  FakeWidgetHost& f = F();
  // Logged before the lookup, so failed loads are listed too.
  f.loadedPaths.push_back(Text(path));
  auto it = f.imagesInFile.find(Text(path));
  if (it == f.imagesInFile.end()) {
    f.Fail("Unable to open image file: " + Utf8Text(path));
    return 0;
  }
  // A count of 0 succeeds without opening a window; otherwise windows are made, listed and passed
  // to the sink one at a time, each keeping the path.
  for (int i = 0; i < it->second; ++i) {
    FakeObject* w = f.New("ImageWindow");
    w->path = it->first;
    f.imageWindows.push_back(w);
    sink(context, w);
  }
  return 1;
}
api_bool ImageWindow_SetImageWindowCurrentView(api_handle w, api_handle v) {
  ENTER(w, v);
  REQUIRE_LIVE(w, "ImageWindow");
  REQUIRE_LIVE(v, "View");
  O(w)->currentView = O(v);
  return 1;
}
api_bool ImageWindow_SetImageWindowVisible(api_handle w, api_bool visible) {
  return Set(__func__, w, "ImageWindow", &FakeObject::shown, visible);
}
api_bool ImageWindow_ZoomImageWindowToFit(api_handle w) {
  ENTER(w);
  REQUIRE_LIVE(w, "ImageWindow");
  O(w)->zoomedToFit = true;
  return 1;
}

// Global
void Global_DestroyObject(api_handle object) {
  // Recorded with RECORD, so it is never refused and does no handle check; an unknown handle is
  // ignored.
  RECORD(object);
  // Only marks the object released; it stays in `objects`, so its address remains usable for
  // inspection.
  for (auto& o : F().objects)
    if (o.get() == object) o->released = true;
}
api_bool Global_GetGlobalInteger(const char* key, int32_t* value) {
  ENTER(key, value);
  // Only the two screen-centre keys are known; any other key fails and leaves *value unchanged.
  if (std::strcmp(key, "Workspace/PrimaryScreenCenterX") == 0) {
    *value = F().screenCenterX;
  } else if (std::strcmp(key, "Workspace/PrimaryScreenCenterY") == 0) {
    *value = F().screenCenterY;
  } else {
    F().Fail(std::string("Unknown global setting: ") + key);
    return 0;
  }
  return 1;
}
api_bool Global_GetGlobalString(const char* key, api_text_sink sink, void* context) {
  ENTER(key, sink, context);
  // Only the read-filters key is known; the filters reach the sink as one string.
  if (std::strcmp(key, "FileFormat/ReadFilters") != 0) {
    F().Fail(std::string("Unknown global setting: ") + key);
    return 0;
  }
  sink(context, F().readFilters.c_str());
  return 1;
}
api_bool Global_GetKeyboardModifiers(uint32_t* modifiers) {
  ENTER(modifiers);
  *modifiers = F().modifiers;
  return 1;
}
api_bool Global_ReadSettingsInteger(api_handle module, int32_t* value, const char16_t* key) {
  ENTER(module, value, key);
  // The module is logged before the lookup, so failed reads are listed too.
  F().settingsModules.push_back(module);
  auto it = F().settings.find(Text(key));
  // A missing key fails and leaves *value unchanged; tests seed `settings` to make reads succeed.
  if (it == F().settings.end()) {
    F().Fail("No such setting: " + Utf8Text(key));
    return 0;
  }
  *value = it->second;
  return 1;
}
api_bool Global_WriteSettingsInteger(api_handle module, int32_t value, const char16_t* key) {
  ENTER(module, value, key);
  F().settingsModules.push_back(module);
  // Refused writes still log their module but leave `settings` untouched.
  if (F().settingsWriteFails) {
    F().Fail("Settings are read-only");
    return 0;
  }
  // Inserts a new key or overwrites an existing one.
  F().settings[Text(key)] = value;
  return 1;
}

}  // namespace

void RegisterFakeWidgetServices(std::map<std::string, void*>& overrides) {
// The static_cast to the HostAPI function-pointer type makes the build fail if a fake's signature
// differs from the API's. The key takes the same "Group/Function" form CallName produces, and an
// existing entry of that name is overwritten.
#define FAKE(Group, Function)       \
  overrides[#Group "/" #Function] = \
      reinterpret_cast<void*>(static_cast<HostAPI_##Group##_##Function##_fn>(&Group##_##Function))
  FAKE(Bitmap, CreateBitmapFromFile);
  FAKE(Button, CreateCheckBox);
  FAKE(Button, CreatePushButton);
  FAKE(Button, CreateToolButton);
  FAKE(Button, GetButtonChecked);
  FAKE(Button, SetButtonChecked);
  FAKE(Button, SetButtonClickEventRoutine);
  FAKE(Button, SetButtonIcon);
  FAKE(Button, SetButtonText);
  FAKE(Control, AdjustControlToContents);
  FAKE(Control, CreateControl);
  FAKE(Control, EnsureControlLayoutUpdated);
  FAKE(Control, GetClientRect);
  FAKE(Control, GetControlDisplayPixelRatio);
  FAKE(Control, GetControlFont);
  FAKE(Control, GetControlMaxSize);
  FAKE(Control, GetControlMinSize);
  FAKE(Control, GetControlPosition);
  FAKE(Control, GetControlResourcePixelRatio);
  FAKE(Control, GetControlVisible);
  FAKE(Control, GetControlWindow);
  FAKE(Control, SetControlEnabled);
  FAKE(Control, SetControlFixedSize);
  FAKE(Control, SetControlFocus);
  FAKE(Control, SetControlMaxSize);
  FAKE(Control, SetControlMinSize);
  FAKE(Control, SetControlPosition);
  FAKE(Control, SetControlSize);
  FAKE(Control, SetControlSizer);
  FAKE(Control, SetControlUpdatesEnabled);
  FAKE(Control, SetControlVisible);
  FAKE(Control, SetFileDragEventRoutine);
  FAKE(Control, SetFileDropEventRoutine);
  FAKE(Control, SetWindowTitle);
  FAKE(Control, SetWindowToolTip);
  FAKE(Dialog, ExecuteGetDirectoryDialog);
  FAKE(Dialog, ExecuteOpenMultipleFilesDialog);
  FAKE(Edit, CreateEdit);
  FAKE(Edit, GetEditText);
  FAKE(Edit, SetEditCompletedEventRoutine);
  FAKE(Edit, SetEditSelected);
  FAKE(Edit, SetEditText);
  FAKE(Font, GetFontHeight);
  FAKE(Frame, SetFrameStyle);
  FAKE(Global, DestroyObject);
  FAKE(Global, GetGlobalInteger);
  FAKE(Global, GetGlobalString);
  FAKE(Global, GetKeyboardModifiers);
  FAKE(Global, ReadSettingsInteger);
  FAKE(Global, WriteSettingsInteger);
  FAKE(ImageWindow, GetImageWindowMainView);
  FAKE(ImageWindow, LoadImageWindows);
  FAKE(ImageWindow, SetImageWindowCurrentView);
  FAKE(ImageWindow, SetImageWindowVisible);
  FAKE(ImageWindow, ZoomImageWindowToFit);
  FAKE(Label, CreateLabel);
  FAKE(Label, SetLabelAlignment);
  FAKE(Label, SetLabelMargin);
  FAKE(Label, SetLabelRichTextEnabled);
  FAKE(Label, SetLabelText);
  FAKE(Label, SetLabelWordWrappingEnabled);
  FAKE(Sizer, CreateSizer);
  FAKE(Sizer, GetSizerDisplayPixelRatio);
  FAKE(Sizer, InsertSizer);
  FAKE(Sizer, InsertSizerControl);
  FAKE(Sizer, InsertSizerSpacing);
  FAKE(Sizer, InsertSizerStretch);
  FAKE(Sizer, SetSizerMargin);
  FAKE(Sizer, SetSizerSpacing);
  FAKE(TreeBox, AdjustTreeBoxColumnWidthToContents);
  FAKE(TreeBox, ClearTreeBox);
  FAKE(TreeBox, CreateTreeBox);
  FAKE(TreeBox, CreateTreeBoxNode);
  FAKE(TreeBox, CreateTreeBoxViewport);
  FAKE(TreeBox, GetTreeBoxChild);
  FAKE(TreeBox, GetTreeBoxChildCount);
  FAKE(TreeBox, GetTreeBoxChildIndex);
  FAKE(TreeBox, GetTreeBoxCurrentNode);
  FAKE(TreeBox, GetTreeBoxNodeColText);
  FAKE(TreeBox, GetTreeBoxNodeSelected);
  FAKE(TreeBox, InsertTreeBoxNode);
  FAKE(TreeBox, RemoveTreeBoxNode);
  FAKE(TreeBox, SetTreeBoxAlternateRowColorEnabled);
  FAKE(TreeBox, SetTreeBoxColumnVisible);
  FAKE(TreeBox, SetTreeBoxCurrentNode);
  FAKE(TreeBox, SetTreeBoxHeaderSortingEnabled);
  FAKE(TreeBox, SetTreeBoxHeaderText);
  FAKE(TreeBox, SetTreeBoxHeaderVisible);
  FAKE(TreeBox, SetTreeBoxMultipleNodeSelectionEnabled);
  FAKE(TreeBox, SetTreeBoxNodeActivatedEventRoutine);
  FAKE(TreeBox, SetTreeBoxNodeColAlignment);
  FAKE(TreeBox, SetTreeBoxNodeColText);
  FAKE(TreeBox, SetTreeBoxNodeColToolTip);
  FAKE(TreeBox, SetTreeBoxNodeSelected);
  FAKE(TreeBox, SetTreeBoxNumberOfColumns);
  FAKE(TreeBox, SortTreeBox);
#undef FAKE
}

}  // namespace trvx::test
