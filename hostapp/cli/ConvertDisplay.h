// What `trvxnml convert` shows while the module runs: the module's plain
// lines on `out`, numbered by ProgressSink, its red lines (errors and
// exception reports) on `err`, and, when stderr is a terminal, a progress
// bar (ProgressBar.h) on the last line of `err`, redrawn in place while the
// lines scroll above it: it is removed before any line is written and drawn
// again when both streams are at the start of a line. After the module's
// line for a header without TRVISREF comes the host's "trvxnml: TARGET: not
// a TRV normalisation image: it has no TRVISREF keyword".
// Thread-safe: the sinks, the redraw thread and Interrupt share one lock.
#ifndef TRVX_HOSTAPP_CLI_CONVERTDISPLAY_H
#define TRVX_HOSTAPP_CLI_CONVERTDISPLAY_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hostapp/console/HostConsole.h"
#include "hostapp/trvxnml/ProgressSink.h"

namespace hostapp {

class ConvertDisplay {
 public:
  struct Setup {
    bool quiet = false;  // the plain lines stay unshown; no bar
    bool bar = false;    // draw the bar
    std::function<size_t()> columns = [] { return size_t(80); };  // the terminal's width
  };
  // The targets the module will run, in order: as the user named them, and
  // the bytes of their files.
  struct Target {
    std::string name;
    uint64_t size = 0;
  };
  ConvertDisplay(std::ostream& out, std::ostream& err, std::vector<Target> targets, Setup setup);
  // Finish().
  ~ConvertDisplay();
  ConvertDisplay(const ConvertDisplay&) = delete;
  ConvertDisplay& operator=(const ConvertDisplay&) = delete;

  // For HostConsole::SetTerminalSink and SetErrorSink.
  HostConsole::TerminalSink PlainSink();
  HostConsole::TerminalSink ErrorSink();

  // Starts the clock and, with a bar, the thread that redraws it every
  // 200 ms. REQUIRES: called once; when signals are watched, after the
  // InterruptWatcher exists, so that this thread leaves them to it.
  void Start();
  // Stops redrawing and removes the bar. Idempotent.
  void Finish();
  // Writes "trvxnml: LINE" on `err` with the bar removed for good: the
  // last words of an interrupted run, from any thread.
  void Interrupt(std::string_view line);

  // The targets the module has begun, the bytes of their files, and the
  // seconds since Start().
  size_t Begun() const;
  uint64_t BytesRead() const;
  double Elapsed() const;

 private:
  void Clear();  // REQUIRES: mutex_ held, as for the rest below
  void Draw();
  void Redraw();
  uint64_t BytesOf(size_t targets) const;

  std::ostream& out_;
  std::ostream& err_;
  std::ostream discard_{nullptr};
  const std::vector<Target> targets_;
  const Setup setup_;
  mutable std::mutex mutex_;
  ProgressSink progress_;
  std::condition_variable stop_;
  std::thread redraw_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool finished_ = false;
  bool drawn_ = false;
  bool plainAtLineStart_ = true;
  bool errorAtLineStart_ = true;
};

}  // namespace hostapp

#endif
