// The host's one process console: what "Global/GetConsole" hands out. Shows
// text on the terminal (through ConsoleRenderer), keeps an optional raw log of
// the exact text received, and can record writes for tests.
// Thread-safe: every member may be called from any thread.
#ifndef TRVX_HOSTAPP_CONSOLE_HOSTCONSOLE_H
#define TRVX_HOSTAPP_CONSOLE_HOSTCONSOLE_H

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/console/ConsoleRenderer.h"

namespace hostapp {

// One console write as the module sent it.
struct ConsoleWrite {
  std::u16string text;
  bool newline = false;
  bool workerThread = false;  // text collected from a host worker thread
  bool operator==(const ConsoleWrite&) const = default;
};

class HostConsole {
 public:
  // Receives rendered UTF-8 terminal text.
  using TerminalSink = std::function<void(std::string_view utf8)>;

  // The console; lives until the process ends.
  static HostConsole& Instance();

  // Shows `text` (UTF-16, with markup) and logs/records it, unless the
  // write gate says otherwise; false when the gate refused the write.
  bool Write(std::u16string_view text, bool newline, bool workerThread = false);
  // Writes `line` in red and ends the line, as the host shows what it refused.
  void WriteError(std::u16string_view line);
  // Shows a line of the host's own (a run's summary) on the terminal only:
  // the raw log keeps the module's text alone, and no gate, observer or
  // recording sees it.
  void Note(std::u16string_view line);
  // Makes the console visible; counted while recording.
  void Show();

  // Terminal: colour sequences kept or stripped (see ConsoleRenderer). The
  // default keeps colour when ColorWanted().
  void SetKeepColor(bool keep);
  // True when stdout is a terminal and NO_COLOR is unset or empty.
  static bool ColorWanted();

  // Replaces where terminal text goes (default: stdout, flushed per write)
  // and returns the previous sink. A null sink suppresses terminal output.
  TerminalSink SetTerminalSink(TerminalSink sink);
  static TerminalSink StdoutSink();

  // Shows error text apart (ConsoleRenderer's split rendering): while an
  // error sink is set, text written in red goes to it and the rest to the
  // terminal sink. Null (the default) shows everything through the terminal
  // sink. Returns the previous error sink. `keepColor` says whether the
  // error text keeps its ESC sequences.
  TerminalSink SetErrorSink(TerminalSink sink, bool keepColor);
  // True when `stream` is a terminal and NO_COLOR is unset or empty.
  static bool ColorWantedOn(std::FILE* stream);

  // Sees every write as the module sent it, before it is shown; called with
  // the console's lock held, so it must not call the console. Returns the
  // previous observer; a null one sees nothing.
  using WriteObserver =
      std::function<void(std::u16string_view text, bool newline, bool workerThread)>;
  WriteObserver SetWriteObserver(WriteObserver observer);

  // Decides on each write before anything else sees it: Accept goes on as
  // usual; Refuse fails the write (the host fails the module's call, which
  // is how a user's abort reaches a module); Swallow reports success but the
  // text goes nowhere (not recorded, observed, logged or shown). Called with
  // the console's lock held. Returns the previous gate; a null one accepts
  // everything.
  enum class Verdict { Accept, Refuse, Swallow };
  using WriteGate = std::function<Verdict(std::u16string_view text, bool workerThread)>;
  WriteGate SetWriteGate(WriteGate gate);

  // Raw log: each write's UTF-16 text as UTF-8, plus "\n" for a newline
  // write, markup and ESC sequences untouched. Opening appends to the file
  // (creating it); throws std::runtime_error when it cannot be opened. It
  // never waits: a FIFO that no process reads fails at once.
  // Writing stops at the first write that fails; closing returns that
  // failure's system text (or a failed close's), empty when the whole text
  // reached the file or no log was open.
  void OpenRawLog(const std::string& utf8Path);
  std::string CloseRawLog();
  // The path the open raw log was opened by; empty when none is open.
  std::string RawLogPath() const;

  // Recording for tests: StartRecording clears what was recorded before.
  void StartRecording();
  void StopRecording();
  bool IsRecording() const;
  std::vector<ConsoleWrite> Recorded() const;
  int RecordedShowCount() const;

  HostConsole(const HostConsole&) = delete;
  HostConsole& operator=(const HostConsole&) = delete;

 private:
  HostConsole();
  ~HostConsole();

  mutable std::mutex mutex_;
  ConsoleRenderer renderer_;
  TerminalSink sink_;
  TerminalSink errorSink_;
  WriteObserver observer_;
  WriteGate gate_;
  std::FILE* rawLog_ = nullptr;
  std::string rawLogPath_;
  int rawLogError_ = 0;  // errno of the raw log's first failed write
  bool recording_ = false;
  std::vector<ConsoleWrite> recorded_;
  int showCount_ = 0;
};

}  // namespace hostapp

#endif
