/*
 * Shows a convert run on the terminal. Both sinks, the redraw thread and Interrupt share mutex_.
 * Each write clears the bar, writes its text, and draws the bar again only when neither stream was
 * left partway through a line. Plain text goes through progress_, which writes to `out` or, when
 * quiet, to discard_. Start launches the redraw thread, and Finish stops and joins it.
 */
#include "hostapp/cli/ConvertDisplay.h"

#include <string>

#include "hostapp/base/TextCodec.h"
#include "hostapp/cli/ProgressBar.h"
#include "hostapp/trvxnml/ConsoleLines.h"

namespace hostapp {

namespace {

// A carriage return followed by erase-to-end-of-line. It moves the cursor back to the bar's start
// and blanks the bar.
constexpr char kClearLine[] = "\r\x1b[K";

}  // namespace

ConvertDisplay::ConvertDisplay(std::ostream& out, std::ostream& err, std::vector<Target> targets,
                               Setup setup)
    : out_(out),
      err_(err),
      targets_(std::move(targets)),
      setup_(std::move(setup)),
      progress_(targets_.size(), setup_.quiet ? discard_ : out_) {}

ConvertDisplay::~ConvertDisplay() { Finish(); }

HostConsole::TerminalSink ConvertDisplay::PlainSink() {
  return [this](std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    Clear();
    progress_.Write(text);
    // Quiet text is never shown, so it cannot leave the terminal mid-line. Empty text keeps the
    // previous state.
    if (!text.empty() && !setup_.quiet) plainAtLineStart_ = text.back() == '\n';
    Draw();
  };
}

HostConsole::TerminalSink ConvertDisplay::ErrorSink() {
  return [this](std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    Clear();
    err_ << text;
    if (!text.empty()) errorAtLineStart_ = text.back() == '\n';
    static const std::string kNoFlag = Utf16ToUtf8(kNoReferenceFlag);
    const size_t begun = progress_.Begun();
    // Begun() counts the target under way, so begun - 1 is its index: with begun 2 the note names
    // targets_[1]. The bounds check keeps that index in range.
    if (text.find(kNoFlag) != std::string_view::npos && begun > 0 && begun <= targets_.size()) {
      // The module's line may lack a newline, and the host's note must start on its own line.
      if (!errorAtLineStart_) err_ << '\n';
      err_ << "trvxnml: " << targets_[begun - 1].name
           << ": not a TRV normalisation image: it has no TRVISREF keyword\n";
      errorAtLineStart_ = true;
    }
    err_.flush();
    Draw();
  };
}

void ConvertDisplay::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  start_ = std::chrono::steady_clock::now();
  // Without a bar no thread starts, so Finish finds redraw_ not joinable.
  if (!setup_.bar || setup_.quiet) return;
  Draw();
  redraw_ = std::thread([this] { Redraw(); });
}

void ConvertDisplay::Redraw() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!finished_) {
    // wait_for releases the lock while waiting. notify_all in Finish or Interrupt wakes it early,
    // and a finished_ flag set by then makes Draw return at once.
    stop_.wait_for(lock, std::chrono::milliseconds(200));
    Draw();
  }
}

void ConvertDisplay::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Clear();
    finished_ = true;
  }
  stop_.notify_all();
  // The join happens outside the lock, because Redraw needs the lock to see finished_ and leave.
  if (redraw_.joinable()) redraw_.join();
}

void ConvertDisplay::Interrupt(std::string_view line) {
  std::lock_guard<std::mutex> lock(mutex_);
  Clear();
  finished_ = true;
  // There is no join here. Setting finished_ stops every later Draw, so this line stays the last
  // thing on `err`.
  stop_.notify_all();
  err_ << "trvxnml: " << line << '\n';
  err_.flush();
}

void ConvertDisplay::Clear() {
  // drawn_ keeps Clear from erasing a line that holds module output instead of the bar.
  if (!drawn_) return;
  err_ << kClearLine;
  err_.flush();
  drawn_ = false;
}

void ConvertDisplay::Draw() {
  // A `\r` while either stream is mid-line would overwrite that partial line.
  if (!setup_.bar || setup_.quiet || finished_ || !plainAtLineStart_ || !errorAtLineStart_)
    return;
  const size_t begun = progress_.Begun();
  ProgressFigures figures;
  // The target under way is not done yet. With begun 3 of 5, done is 2 and bytesRead sums the
  // first two files.
  figures.done = begun > 0 ? begun - 1 : 0;
  figures.total = targets_.size();
  figures.bytesRead = BytesOf(figures.done);
  figures.bytesTotal = BytesOf(targets_.size());
  figures.elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  err_ << '\r' << ProgressBarLine(figures, setup_.columns()) << "\x1b[K";
  err_.flush();
  drawn_ = true;
}

uint64_t ConvertDisplay::BytesOf(size_t count) const {
  uint64_t bytes = 0;
  // Sums the first `count` sizes, capped at the number of targets.
  for (size_t i = 0; i < count && i < targets_.size(); ++i) bytes += targets_[i].size;
  return bytes;
}

size_t ConvertDisplay::Begun() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return progress_.Begun();
}

uint64_t ConvertDisplay::BytesRead() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // This includes the target under way, unlike the bar's bytesRead.
  return BytesOf(progress_.Begun());
}

double ConvertDisplay::Elapsed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace hostapp
