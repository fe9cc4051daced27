#include "hostapp/console/HostConsole.h"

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

bool HostConsole::ColorWanted() {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && noColor[0] != '\0') return false;
  return isatty(fileno(stdout)) != 0;
}

HostConsole::TerminalSink HostConsole::StdoutSink() {
  return [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  };
}

bool HostConsole::Write(std::u16string_view text, bool newline, bool workerThread) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (gate_) {
    const Verdict verdict = gate_(text, workerThread);
    if (verdict == Verdict::Refuse) return false;
    if (verdict == Verdict::Swallow) return true;
  }
  if (recording_) recorded_.push_back(ConsoleWrite{std::u16string(text), newline, workerThread});
  if (observer_) observer_(text, newline, workerThread);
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
  std::string shown = renderer_.Render(text, newline);
  if (sink_) sink_(shown);
  return true;
}

void HostConsole::WriteError(std::u16string_view line) {
  std::u16string red = u"\x1b[31m";
  red += line;
  red += u"\x1b[39m";
  Write(red, true);
}

void HostConsole::Note(std::u16string_view line) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string shown = renderer_.Render(line, true);
  if (sink_) sink_(shown);
}

void HostConsole::Show() {
  std::lock_guard<std::mutex> lock(mutex_);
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
  // Appending: a log named by mistake loses nothing it held.
  std::FILE* f = std::fopen(utf8Path.c_str(), "ab");
  if (f == nullptr)
    throw std::runtime_error("cannot create console log " + utf8Path + ": " + std::strerror(errno));
  CloseRawLog();
  std::lock_guard<std::mutex> lock(mutex_);
  rawLog_ = f;
}

std::string HostConsole::CloseRawLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (rawLog_ == nullptr) return std::string();
  errno = 0;
  if (std::fclose(rawLog_) != 0 && rawLogError_ == 0) rawLogError_ = errno != 0 ? errno : EIO;
  rawLog_ = nullptr;
  const int error = rawLogError_;
  rawLogError_ = 0;
  return error != 0 ? std::strerror(error) : std::string();
}

void HostConsole::StartRecording() {
  std::lock_guard<std::mutex> lock(mutex_);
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
