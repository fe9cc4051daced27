/*
 * Implements control objects, each of which links a Qt widget to the handle the module holds. It
 * does this by storing its own address as a dynamic property on the widget, which Of reads back. A
 * window object marks both the tool window and its client area and clears both marks on
 * destruction; other objects mark only widgets they own. File drops pass through a FileDropFilter,
 * whose callbacks turn the dragged paths into a UTF-16 pointer array for the module's routines.
 */
#include "hostapp/panel/objects/ControlObject.h"

#include <vector>

#include "hostapp/panel/widgets/FileDropFilter.h"
#include "hostapp/panel/widgets/Modifiers.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/panel/widgets/TreeBoxView.h"

namespace hostapp::panel {

namespace {

// The paths of a drag as NUL-terminated UTF-16 texts, valid while it lives.
class PathArray {
 public:
  explicit PathArray(const QStringList& paths) {
    texts_.reserve(size_t(paths.size()));
    for (const QString& p : paths) texts_.push_back(p.toStdU16String());
    // Pointers are taken only once texts_ stops growing, since moving a string during reallocation
    // could invalidate a short string's buffer.
    for (const std::u16string& t : texts_) pointers_.push_back(t.c_str());
  }
  const char16_t* const* Data() const { return pointers_.data(); }
  uint32_t Count() const { return uint32_t(pointers_.size()); }

 private:
  std::vector<std::u16string> texts_;
  std::vector<const char16_t*> pointers_;
};

}  // namespace

const char* ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Control: return "Control";
    case ControlKind::Label: return "Label";
    case ControlKind::PushButton: return "PushButton";
    case ControlKind::ToolButton: return "ToolButton";
    case ControlKind::CheckBox: return "CheckBox";
    case ControlKind::Edit: return "Edit";
    case ControlKind::TreeBox: return "TreeBox";
    case ControlKind::Viewport: return "Viewport";
    case ControlKind::Window: return "Window";
  }
  // Reached only for a value outside the enumerators.
  return "Control";
}

namespace {
const char kObjectProperty[] = "trvxControlObject";
}

ControlObject::ControlObject(ControlKind kind, QWidget* widget, bool ownsWidget)
    : kind_(kind), widget_(widget), ownsWidget_(ownsWidget) {
  // Only owned widgets get the mark, so a borrowed widget keeps whatever mark it already has.
  if (ownsWidget) widget->setProperty(kObjectProperty, QVariant::fromValue<void*>(this));
}

ControlObject::ControlObject(ToolWindow* window)
    : kind_(ControlKind::Window), widget_(&window->Client()), ownsWidget_(false), window_(window) {
  window->setProperty(kObjectProperty, QVariant::fromValue<void*>(this));
  window->Client().setProperty(kObjectProperty, QVariant::fromValue<void*>(this));
}

ControlObject* ControlObject::Of(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  // An unmarked widget yields a null void pointer, and so a null object.
  return static_cast<ControlObject*>(widget->property(kObjectProperty).value<void*>());
}

ControlObject::~ControlObject() {
  // The drop filter is deleted first; its QPointer is null if Qt has already deleted it.
  delete dropFilter_.data();
  if (window_ != nullptr) {
    window_->setProperty(kObjectProperty, QVariant());
    window_->Client().setProperty(kObjectProperty, QVariant());
  }
  if (ownsWidget_) delete widget_.data();
}

TreeBoxView* ControlObject::Tree() const { return tree_.data(); }

void ControlObject::SetTree(TreeBoxView* tree) { tree_ = tree; }

void ControlObject::ApplyLimits() {
  if (widget_ == nullptr) return;
  panel::ApplyLimits(*widget_, limits_);
  if (window_ != nullptr) window_->UpdateLayout();
}

void ControlObject::EnableFileDrops() {
  // A second call, or one made after the widget is gone, does nothing.
  if (widget_ == nullptr || dropFilter_ != nullptr) return;
  dropFilter_ = new FileDropFilter(widget_);
  dropFilter_->SetDragCallback([this](const QStringList& paths, QPoint at, bool& accept) {
    // With no drag routine, a drag is accepted exactly when a drop routine exists.
    if (!fileDrag) {
      accept = bool(fileDrop);
      return;
    }
    PathArray array(paths);
    // The verdict starts as accept, so a routine that leaves it alone accepts the drag.
    api_bool verdict = 1;
    fileDrag.fn(Handle(), fileDrag.context, at.x(), at.y(), array.Data(), array.Count(),
                CurrentHostModifiers(), &verdict);
    accept = verdict != 0;
  });
  dropFilter_->SetDropCallback([this](const QStringList& paths, QPoint at) {
    if (!fileDrop) return;
    PathArray array(paths);
    fileDrop.fn(Handle(), fileDrop.context, at.x(), at.y(), array.Data(), array.Count(),
                CurrentHostModifiers());
  });
}

}  // namespace hostapp::panel
