/*
 * Holds the process-wide console that every write passes through under one mutex. Write first asks
 * an optional gate, then records, tells an observer and appends to a raw UTF-8 log, and finally
 * renders the text for the terminal sink, sending red text to an error sink when one is set. Each
 * setter swaps in a new callback and returns the one it replaced.
 */
#include "hostapp/console/HostConsole.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "hostapp/base/TextCodec.h"

namespace hostapp {

HostConsole& HostConsole::Instance() {
  // Never destroyed: worker threads and exit handlers may still write.
  static HostConsole* console = new HostConsole;
  return *console;
}

HostConsole::HostConsole() : renderer_(ColorWanted()), sink_(StdoutSink()) {}

HostConsole::~HostConsole() { CloseRawLog(); }

bool HostConsole::ColorWanted() { return ColorWantedOn(stdout); }

// NO_COLOR set to any non-empty value turns colour off; otherwise colour follows whether the
// stream is a terminal.
bool HostConsole::ColorWantedOn(std::FILE* stream) {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && noColor[0] != '\0') return false;
  return isatty(fileno(stream)) != 0;
}

HostConsole::TerminalSink HostConsole::StdoutSink() {
  // Flushed after every write, so the text reaches the terminal at once.
  return [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  };
}

bool HostConsole::Write(std::u16string_view text, bool newline, bool workerThread) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (gate_) {
    // Refuse makes Write return false with nothing done; Swallow returns true, yet records, logs
    // and shows nothing.
    const Verdict verdict = gate_(text, workerThread);
    if (verdict == Verdict::Refuse) return false;
    if (verdict == Verdict::Swallow) return true;
  }
  if (recording_) recorded_.push_back(ConsoleWrite{std::u16string(text), newline, workerThread});
  if (observer_) observer_(text, newline, workerThread);
  // Once a log write has failed, rawLogError_ stays set and later writes skip the log until
  // CloseRawLog.
  if (rawLog_ != nullptr && rawLogError_ == 0) {
    std::string raw = Utf16ToUtf8(text);
    if (newline) raw += '\n';
    errno = 0;
    // The first failure is kept for CloseRawLog; the log then stays as far as
    // it got rather than gaining pieces after a gap.
    if (std::fwrite(raw.data(), 1, raw.size(), rawLog_) != raw.size() || std::fflush(rawLog_) != 0)
      rawLogError_ = errno != 0 ? errno : EIO;
  }
  // Render even when suppressed, so line-start state stays true to the text.
  if (!errorSink_) {
    std::string shown = renderer_.Render(text, newline);
    if (sink_) sink_(shown);
    return true;
  }
  // Error pieces go to the error sink; plain pieces are dropped when there is no terminal sink.
  for (const ConsoleRenderer::Piece& piece : renderer_.RenderSplit(text, newline)) {
    if (piece.error)
      errorSink_(piece.text);
    else if (sink_)
      sink_(piece.text);
  }
  return true;
}

void HostConsole::WriteError(std::u16string_view line) {
  // Wrapped in the red and default-colour sequences, so split rendering sends the line to the
  // error stream.
  std::u16string red = u"\x1b[31m";
  red += line;
  red += u"\x1b[39m";
  Write(red, true);
}

void HostConsole::Note(std::u16string_view line) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Note bypasses the gate, the recording, the observer and the raw log: it only renders and
  // shows.
  std::string shown = renderer_.Render(line, true);
  if (sink_) sink_(shown);
}

void HostConsole::Show() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Calls are counted only while recording; StartRecording resets the count.
  if (recording_) ++showCount_;
}

void HostConsole::SetKeepColor(bool keep) {
  std::lock_guard<std::mutex> lock(mutex_);
  renderer_.SetKeepColor(keep);
}

HostConsole::WriteObserver HostConsole::SetWriteObserver(WriteObserver observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::swap(observer, observer_);
  return observer;
}

HostConsole::TerminalSink HostConsole::SetErrorSink(TerminalSink sink, bool keepColor) {
  std::lock_guard<std::mutex> lock(mutex_);
  renderer_.SetKeepErrorColor(keepColor);
  std::swap(sink, errorSink_);
  return sink;
}

HostConsole::WriteGate HostConsole::SetWriteGate(WriteGate gate) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::swap(gate, gate_);
  return gate;
}

HostConsole::TerminalSink HostConsole::SetTerminalSink(TerminalSink sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::swap(sink, sink_);
  return sink;
}

void HostConsole::OpenRawLog(const std::string& utf8Path) {
  // Appending: a log named by mistake loses nothing it held. Without
  // blocking: a FIFO without a reader would wait for one forever.
  const int fd =
      ::open(utf8Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    throw std::runtime_error("cannot create console log " + utf8Path + ": " +
                             (error == ENXIO ? "a FIFO that no process reads"
                                             : std::strerror(error)));
  }
  // Writes wait for a slow reader as any log's writes do.
  const int flags = ::fcntl(fd, F_GETFL);
  // A failure of either fcntl call or of fdopen is reported like a failed open, after the
  // descriptor is closed.
  std::FILE* f = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
                     ? nullptr
                     : ::fdopen(fd, "ab");
  if (f == nullptr) {
    const int error = errno;
    ::close(fd);
    throw std::runtime_error("cannot create console log " + utf8Path + ": " + std::strerror(error));
  }
  // The previous log is closed before the new one is installed; its error text, if any, is
  // discarded here.
  CloseRawLog();
  std::lock_guard<std::mutex> lock(mutex_);
  rawLog_ = f;
  rawLogPath_ = utf8Path;
}

std::string HostConsole::RawLogPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rawLogPath_;
}

std::string HostConsole::CloseRawLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (rawLog_ == nullptr) return std::string();
  errno = 0;
  // An fclose failure counts only when no earlier write failed, so the first error is the one
  // reported.
  if (std::fclose(rawLog_) != 0 && rawLogError_ == 0) rawLogError_ = errno != 0 ? errno : EIO;
  rawLog_ = nullptr;
  rawLogPath_.clear();
  const int error = rawLogError_;
  rawLogError_ = 0;
  // The error text of the first failure, or empty when the log was written and closed without one;
  // the error is cleared for the next log.
  return error != 0 ? std::strerror(error) : std::string();
}

void HostConsole::StartRecording() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Starting again discards the earlier recorded writes and the show count.
  recorded_.clear();
  showCount_ = 0;
  recording_ = true;
}

void HostConsole::StopRecording() {
  std::lock_guard<std::mutex> lock(mutex_);
  recording_ = false;
}

bool HostConsole::IsRecording() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recording_;
}

std::vector<ConsoleWrite> HostConsole::Recorded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recorded_;
}

int HostConsole::RecordedShowCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return showCount_;
}

}  // namespace hostapp
