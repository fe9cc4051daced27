/*
 * Holds the panel in a running state for the lifetime of one module execution, as a scoped object.
 * The constructor records itself as current, sets a busy cursor, disables the tool window's bar
 * (remembering its prior state), wires the console's Cancel and installs an application-wide event
 * filter. The destructor undoes these steps. The filter swallows input aimed at the tool window
 * and turns a close request into a cancel followed by a deferred close. AfterConsoleWrite pumps
 * the event loop at a throttled rate.
 */
#include "hostapp/panel/platform/LiveRun.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>

#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/widgets/ConsoleWindow.h"
#include "hostapp/panel/widgets/ToolWindow.h"

namespace hostapp::panel {

namespace {

// This single pointer allows only one run at a time.
LiveRun* s_current = nullptr;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
      return true;
    default:
      return false;
  }
}

}  // namespace

// These are QPointers, so they become null if either window is destroyed during the run.
LiveRun::LiveRun() : window_(Context().toolWindow), console_(Context().console) {
  s_current = this;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  if (window_ != nullptr) {
    // The bar's prior state is remembered so the destructor restores it instead of always enabling
    // it.
    barWasEnabled_ = window_->Bar().isEnabled();
    window_->Bar().setEnabled(false);
  }
  if (console_ != nullptr) {
    connect(console_, &ConsoleWindow::cancelRequested, this, &LiveRun::RequestCancel);
    if (!console_->isVisible()) console_->show();
  }
  // Installed on qApp, the filter sees events for every object before they reach their target.
  qApp->installEventFilter(this);
  sincePump_.start();
  // Progress appears before the module's first console write.
  Refresh();
}

LiveRun::~LiveRun() {
  // The filter is removed before the close is posted, so the deferred close reaches the window
  // instead of being turned into a cancel again.
  qApp->removeEventFilter(this);
  if (console_ != nullptr) console_->EndProgress();
  if (window_ != nullptr) {
    window_->Bar().setEnabled(barWasEnabled_);
    // After the module's routine has returned, not inside it.
    if (closeAfterwards_)
      QMetaObject::invokeMethod(
          window_.data(), [w = window_] { if (w != nullptr) w->close(); }, Qt::QueuedConnection);
  }
  QApplication::restoreOverrideCursor();
  s_current = nullptr;
}

LiveRun* LiveRun::Current() { return s_current; }

void LiveRun::Refresh() {
  const RunHooks& hooks = Context().run;
  // Nothing is shown without a console or without the application's progress hook.
  if (console_ == nullptr || !hooks.progress) return;
  const RunProgress p = hooks.progress();
  console_->ShowProgress(p.done, p.total, p.item);
}

void LiveRun::AfterConsoleWrite() {
  Refresh();
  // For example, writes 10, 30 and 60 ms after the last pump: the first two only refresh, and the
  // third runs processEvents and restarts the timer.
  if (sincePump_.elapsed() < kPumpMilliseconds) return;
  QApplication::processEvents();
  sincePump_.restart();
}

void LiveRun::RequestCancel() {
  // Repeated clicks or close requests reach the application's cancel hook only once.
  if (cancelRequested_) return;
  cancelRequested_ = true;
  if (console_ != nullptr) console_->ShowCancelling();
  if (Context().run.cancel) Context().run.cancel();
}

bool LiveRun::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // Non-widgets and widgets of other top-level windows, such as the console, pass through
  // untouched.
  if (widget == nullptr || window_ == nullptr || widget->window() != window_)
    return QObject::eventFilter(watched, event);
  // Only a Close on the tool window itself is intercepted; closes of its children are not input
  // and pass through.
  if (event->type() == QEvent::Close && widget == window_) {
    event->ignore();
    closeAfterwards_ = true;
    RequestCancel();
    return true;
  }
  // Returning true discards input; paint and other events still pass, so the window keeps
  // repainting.
  return IsInput(event->type());
}

}  // namespace hostapp::panel
