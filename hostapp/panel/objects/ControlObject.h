// The object behind a control handle the module holds: the Qt widget, the
// size limits the module set, the button's icon path and the event routines
// the module registered. A control handle stays valid until the module
// releases it; when Qt has deleted the widget before (it went with its
// parent), every call but the release fails.
//
// Viewport and window handles stand for widgets the host owns: releasing
// them leaves the widget alone.
// Not thread-safe: user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_OBJECTS_CONTROLOBJECT_H
#define TRVX_HOSTAPP_PANEL_OBJECTS_CONTROLOBJECT_H

#include <QPointer>
#include <QString>
#include <QWidget>

#include "host/HostAPI.h"
#include "hostapp/panel/widgets/SizeLimits.h"

namespace hostapp::panel {

class FileDropFilter;
class ToolWindow;
class TreeBoxView;

enum class ControlKind {
  Control,
  Label,
  PushButton,
  ToolButton,
  CheckBox,
  Edit,
  TreeBox,
  Viewport,
  Window
};

// "Label", "PushButton" and so on, for messages.
const char* ControlKindName(ControlKind kind);

template <class Fn>
struct Routine {
  Fn fn = nullptr;
  void* context = nullptr;
  explicit operator bool() const { return fn != nullptr; }
};

class ControlObject {
 public:
  // `widget` is deleted with this object when `ownsWidget`.
  ControlObject(ControlKind kind, QWidget* widget, bool ownsWidget);
  // The tool window's client area.
  explicit ControlObject(ToolWindow* window);
  ~ControlObject();
  ControlObject(const ControlObject&) = delete;
  ControlObject& operator=(const ControlObject&) = delete;

  ControlKind Kind() const { return kind_; }
  // Null once Qt deleted the widget.
  QWidget* Widget() const { return widget_; }
  template <class W>
  W* As() const {
    return qobject_cast<W*>(widget_.data());
  }
  // The tool window for a window handle, else null.
  ToolWindow* Window() const { return window_; }
  // The tree box of a tree box or viewport handle, else null.
  TreeBoxView* Tree() const;
  void SetTree(TreeBoxView* tree);

  SizeLimits& Limits() { return limits_; }
  const SizeLimits& Limits() const { return limits_; }
  // Gives the widget the limits (for a window: its client area).
  void ApplyLimits();

  const QString& IconPath() const { return iconPath_; }
  void SetIconPath(QString path) { iconPath_ = std::move(path); }

  // The module's event routines; the Qt connections made at creation call
  // them with this object's handle.
  Routine<api_button_click_event_routine> click;
  Routine<api_edit_event_routine> editCompleted;
  Routine<api_tree_node_event_routine> nodeActivated;
  Routine<api_file_drag_event_routine> fileDrag;
  Routine<api_file_drop_event_routine> fileDrop;
  // Routes the widget's file drags and drops to fileDrag and fileDrop.
  void EnableFileDrops();

  api_handle Handle() { return this; }

  // The control object a widget was created for (or the tool window's, for
  // its client area and the window itself); null for other widgets.
  static ControlObject* Of(const QWidget* widget);

  // The control's own visibility flag, as the module set it.
  bool VisibleFlag() const { return visibleFlag_; }
  void SetVisibleFlag(bool on) { visibleFlag_ = on; }

 private:
  ControlKind kind_;
  QPointer<QWidget> widget_;
  bool ownsWidget_;
  ToolWindow* window_ = nullptr;
  QPointer<TreeBoxView> tree_;
  SizeLimits limits_;
  QString iconPath_;
  QPointer<FileDropFilter> dropFilter_;
  bool visibleFlag_ = true;
};

}  // namespace hostapp::panel

#endif
