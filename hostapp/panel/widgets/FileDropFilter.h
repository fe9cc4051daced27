// Delivers drags and drops of local files over one widget to the host's
// callbacks. A drag carrying anything but local file URLs, or arriving with
// no callbacks set, passes to the widget as usual.
//
// The drag callback decides whether the drop may happen; a drop follows only
// an accepted drag (Qt sends none otherwise). The keyboard modifiers of the
// event are current (CurrentHostModifiers) while a callback runs.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_FILEDROPFILTER_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_FILEDROPFILTER_H

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <functional>

class QMimeData;

namespace hostapp::panel {

class FileDropFilter : public QObject {
  Q_OBJECT
 public:
  // Installs itself on `target` and is owned by it.
  explicit FileDropFilter(QWidget* target);

  // True accepts the drag. `accept` holds the host's own decision: true when
  // a drop callback is set.
  using DragFn = std::function<void(const QStringList& paths, QPoint position, bool& accept)>;
  using DropFn = std::function<void(const QStringList& paths, QPoint position)>;
  void SetDragCallback(DragFn fn) { drag_ = std::move(fn); }
  void SetDropCallback(DropFn fn) { drop_ = std::move(fn); }

  // The local paths of a drag, in its order; empty when it carries
  // something else.
  static QStringList LocalPaths(const QMimeData* data);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Decide(const QStringList& paths, QPoint position);

  DragFn drag_;
  DropFn drop_;
};

}  // namespace hostapp::panel

#endif
