// A global execution launched from the panel, live while it runs on the
// user-interface thread (the module executes on the thread that launches
// it): the panel shows a busy cursor, disables its bottom bar, shows the
// progress row of the Process Console, and after the module's console
// writes lets the event loop run, at most every 50 ms, so that the console
// and the windows repaint and Cancel can be clicked.
//
// While it lasts, input to the tool window is dropped, so that no handler of
// the module runs inside its own execution; a request to close the tool
// window cancels the run and closes the window once the run has ended. The
// Process Console and other host windows take input as usual.
// One at a time; user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_PLATFORM_LIVERUN_H
#define TRVX_HOSTAPP_PANEL_PLATFORM_LIVERUN_H

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

namespace hostapp::panel {

class ConsoleWindow;
class ToolWindow;

class LiveRun : public QObject {
 public:
  // The interval within which the event loop runs at most once.
  static constexpr int kPumpMilliseconds = 50;

  // REQUIRES: no other LiveRun exists.
  LiveRun();
  ~LiveRun() override;
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  // The run in progress, or null.
  static LiveRun* Current();

  // Shows the application's progress (PanelContext::run) in the console.
  void Refresh();
  // After a console write of the module: Refresh, and run the event loop
  // when kPumpMilliseconds have passed since it last ran.
  void AfterConsoleWrite();
  // Cancel: passes the request to the application once.
  void RequestCancel();
  bool CancelRequested() const { return cancelRequested_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<ToolWindow> window_;
  QPointer<ConsoleWindow> console_;
  bool barWasEnabled_ = true;
  bool cancelRequested_ = false;
  bool closeAfterwards_ = false;
  QElapsedTimer sincePump_;
};

}  // namespace hostapp::panel

#endif
