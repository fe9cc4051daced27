/*
 * Filters drag-enter, drag-move and drop events on its target widget and hands the local file
 * paths to the drag and drop callbacks. If any URL is not a local file, LocalPaths rejects the
 * whole drag. An empty result, or no callbacks set, leaves the event to the widget. While a
 * callback runs, EventModifiersScope makes the event's modifiers the current ones.
 */
#include "hostapp/panel/widgets/FileDropFilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "hostapp/panel/widgets/Modifiers.h"

namespace hostapp::panel {

FileDropFilter::FileDropFilter(QWidget* target) : QObject(target) {
  target->setAcceptDrops(true);
  target->installEventFilter(this);
}

QStringList FileDropFilter::LocalPaths(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    // A single non-local URL empties the whole list, so a mixed drag is never partly accepted.
    if (!url.isLocalFile()) return {};
    paths.push_back(url.toLocalFile());
  }
  return paths;
}

bool FileDropFilter::Decide(const QStringList& paths, QPoint position) {
  // The default decision is to accept when a drop callback exists; the drag callback may change it
  // through its reference parameter.
  bool accept = bool(drop_);
  if (drag_) drag_(paths, position, accept);
  return accept;
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
    return QObject::eventFilter(watched, event);
  // Returning false lets the widget handle the event as usual.
  if (!drag_ && !drop_) return false;
  auto* dropEvent = static_cast<QDropEvent*>(event);
  const QStringList paths = LocalPaths(dropEvent->mimeData());
  if (paths.isEmpty()) return false;
  const QPoint position = dropEvent->position().toPoint();
  EventModifiersScope modifiers(dropEvent->modifiers());
  if (type == QEvent::Drop) {
    if (drop_) drop_(paths, position);
    // The drop is accepted and consumed even when only a drag callback is set.
    dropEvent->acceptProposedAction();
    return true;
  }
  if (Decide(paths, position))
    dropEvent->acceptProposedAction();
  else
    dropEvent->ignore();
  return true;
}

}  // namespace hostapp::panel
