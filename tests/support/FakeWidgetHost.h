// Test support: an in-process host with a make-believe user interface, enough
// to build the panel and drive it through its event routines without a
// toolkit. The widget groups, dialogs, settings, keyboard, screen and image
// windows keep their state in plain objects here; every other host function
// is a RecordingHost recorder. Every call, the fake's included, is recorded in
// `calls`.
//
// Layout is a simple model, not a toolkit's: a control without a sizer wants
// 100 x 20 pixels (a tree box 200 x 100); a sizer wants the sum of its visible
// items along its direction plus the spacing between them, the largest item
// across, and its margin all round; stretch factors are ignored. A control's
// wanted size is then held within its constraints. Adjusting a control to its
// contents gives it its wanted size; updating a layout gives every control
// inside its wanted size.
//
// Objects live until the fake is destroyed, so stale handles stay safe to
// inspect; Global/DestroyObject only marks them released. One fake at a time
// (it is the current RecordingHost). Not thread-safe.
#ifndef TRVX_TESTS_SUPPORT_FAKEWIDGETHOST_H
#define TRVX_TESTS_SUPPORT_FAKEWIDGETHOST_H

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HostAPI.h"
#include "tests/support/RecordingHost.h"

namespace trvx::test {

inline constexpr int kFakeNoMaximum = 2147483647;

struct FakeObject {
  // "Window", "Control", "Label", "PushButton", "ToolButton", "CheckBox",
  // "Edit", "TreeBox", "Viewport", "Sizer", "Font", "Bitmap", "Node",
  // "ImageWindow", "View".
  std::string kind;
  bool released = false;
  FakeObject* parent = nullptr;  // controls: the control laying them out; viewport: its tree box

  // Controls.
  bool visible = true;
  bool enabled = true;
  bool updatesEnabled = true;
  int focusCount = 0;
  std::u16string text;  // label, button and edit text
  std::u16string toolTip;
  std::u16string title;
  int minWidth = 0, minHeight = 0;
  int maxWidth = kFakeNoMaximum, maxHeight = kFakeNoMaximum;
  int x = 0, y = 0, width = 0, height = 0;
  FakeObject* sizer = nullptr;
  bool checked = false;
  std::u16string icon;  // the path of the bitmap set as a button's icon
  int alignment = -1;
  int labelMargin = 0;
  int frameStyle = 0;
  bool richText = false;
  bool wordWrapping = false;
  bool editSelected = false;

  // Sizers.
  struct Item {
    FakeObject* object = nullptr;  // a control or a sizer; null for space
    int stretch = 0;
    int spacing = 0;  // fixed space
  };
  bool vertical = true;
  std::vector<Item> items;
  int margin = 0;
  int spacing = 0;
  FakeObject* holder = nullptr;  // the control or sizer this sizer is in

  // Bitmaps and image windows: the path they came from.
  std::u16string path;

  // Tree boxes.
  int columns = 1;
  std::map<int, std::u16string> headers;
  std::map<int, bool> columnVisible;
  bool headerVisible = true;
  bool headerSorting = false;
  bool multipleSelection = false;
  bool alternateRows = false;
  int sortColumn = -1;
  bool sortAscending = true;
  std::vector<FakeObject*> nodes;  // the root's children, in insertion order
  FakeObject* current = nullptr;
  std::map<int, int> columnFits;  // how often each column was fitted

  // Nodes.
  FakeObject* tree = nullptr;  // the tree box holding the node
  std::map<int, std::u16string> colText, colToolTip;
  std::map<int, int> colAlignment;
  bool selected = false;

  // Image windows.
  bool shown = false;
  bool zoomedToFit = false;
  FakeObject* currentView = nullptr;
  FakeObject* window = nullptr;  // a view's window

  // Event routines.
  void* dragContext = nullptr;
  api_file_drag_event_routine drag = nullptr;
  void* dropContext = nullptr;
  api_file_drop_event_routine drop = nullptr;
  void* clickContext = nullptr;
  api_button_click_event_routine click = nullptr;
  void* completedContext = nullptr;
  api_edit_event_routine completed = nullptr;
  void* activatedContext = nullptr;
  api_tree_node_event_routine activated = nullptr;
};

class FakeWidgetHost : public RecordingHost {
 public:
  FakeWidgetHost();
  ~FakeWidgetHost();

  static FakeWidgetHost& Current();

  // A tool window as a host creates one for an interface.
  FakeObject* CreateWindow();
  static FakeObject* Of(api_handle handle) { return static_cast<FakeObject*>(handle); }

  // Every object made through a creation call, in order: "Control/CreateControl",
  // "Label/CreateLabel", "Button/Create...", "Edit/CreateEdit",
  // "TreeBox/CreateTreeBox" and "Sizer/CreateSizer" (the calls a host names
  // controls by).
  std::vector<FakeObject*> created;
  // Every object, in the order made (viewports, nodes, fonts, bitmaps, windows
  // and views included).
  std::deque<std::unique_ptr<FakeObject>> objects;

  // The user's actions, delivered through the registered routines.
  void Click(api_handle button);
  void CompleteEdit(api_handle edit, const std::u16string& text);
  // Whether the drag is accepted (no drag routine: accepted).
  bool Drag(api_handle control, const std::vector<std::u16string>& paths, uint32_t modifiers = 0);
  // A drop with `modifiers` held; delivered only when the drag is accepted.
  // Returns whether it was delivered.
  bool Drop(api_handle control, const std::vector<std::u16string>& paths, uint32_t modifiers = 0);
  void Activate(api_handle treeBox, int index, int column);

  // Host properties.
  double displayPixelRatio = 1;
  double resourcePixelRatio = 1;
  int fontHeight = 16;
  int screenCenterX = 1000;
  int screenCenterY = 600;
  uint32_t modifiers = 0;  // Global/GetKeyboardModifiers outside drops
  std::u16string readFilters = u"XISF Files (*.xisf)";

  // Dialog answers, used in order. A dialog with no answer left, or whose
  // answer is of the other kind, is cancelled.
  struct DialogAnswer {
    bool directory = false;
    bool accept = true;
    std::vector<std::u16string> paths;
  };
  std::deque<DialogAnswer> answers;
  struct DialogCall {
    bool directory = false;
    std::u16string caption;
    std::u16string filters;
    bool hasInitialDirectory = false;
  };
  std::vector<DialogCall> dialogs;

  // Module settings; writes fail while settingsWriteFails.
  std::map<std::u16string, int> settings;
  bool settingsWriteFails = false;
  std::vector<void*> settingsModules;  // module handles the settings calls named

  // Image files: how many images each path holds; other paths fail to open.
  std::map<std::u16string, int> imagesInFile;
  std::vector<FakeObject*> imageWindows;  // every window opened
  std::vector<std::u16string> loadedPaths;  // LoadImageWindows paths in order

  // Layout of the simple model (see above).
  static void Layout(FakeObject* control);
  static void WantedSize(const FakeObject* object, int& width, int& height);

  FakeObject* New(const std::string& kind);
  bool Live(api_handle handle, const char* kind = nullptr) const;
  void Fail(const std::string& why);
};

}  // namespace trvx::test

#endif
