/*
 * Keeps one entry per target begun, appended whenever a write is exactly the next row's begin
 * line; any other write only updates the newest entry. Observe and Admit are fed in write order by
 * the console hooks on the execution's thread, and EndExecution and Cancel flip flags. Now,
 * Writing, Converted and Outputs read the same state under one mutex from any thread, so a reader
 * sees each write either wholly applied or not at all.
 */
#include "hostapp/trvxnml/ConversionTally.h"

#include <sys/stat.h>

#include "hostapp/base/TextCodec.h"
#include "hostapp/trvxnml/ConsoleLines.h"

namespace hostapp {

namespace {

// stat follows symbolic links, so a link to a regular file counts; a path that stat cannot reach,
// or a directory, does not.
bool IsRegularFile(const std::u16string& path) {
  struct stat st {};
  return ::stat(Utf16ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only the target column is kept: the tally goes by the output path the module announces, not by
// the row's own output.
std::vector<std::u16string> RowTargets(const InstanceParameters& parameters) {
  std::vector<std::u16string> targets;
  for (const auto& [target, output] : parameters.targetItems) targets.push_back(target);
  return targets;
}

}  // namespace

ConversionTally::ConversionTally(std::vector<std::u16string> targets)
    : targets_(std::move(targets)) {}

ConversionTally::ConversionTally(const InstanceParameters& parameters)
    : ConversionTally(RowTargets(parameters)) {}

bool ConversionTally::BeginsNextTarget(std::u16string_view text) const {
  // seen_.size() is the index of the next row, so a repeated begin line for an earlier row never
  // matches, and once every row has begun nothing does. Example: row "a.xisf" (6 units) matches
  // only a text of 18 + 6 = 24 units.
  const size_t next = seen_.size();
  return next < targets_.size() && text.size() == kTargetBegins.size() + targets_[next].size() &&
         text.starts_with(kTargetBegins) && text.substr(kTargetBegins.size()) == targets_[next];
}

void ConversionTally::Observe(std::u16string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (BeginsNextTarget(text)) {
    seen_.emplace_back();
    return;
  }
  // Writes before the first begin line belong to no target and are dropped.
  if (seen_.empty()) return;
  Target& current = seen_.back();
  // Red marks the target failed even after its output was named, which removes it from Writing and
  // Outputs.
  if (text.starts_with(kRedText)) {
    current.failed = true;
  } else if (current.output.empty() && text.starts_with(kOutputNamed) &&
             text.ends_with(kOutputNamedEnd) &&
             text.size() > kOutputNamed.size() + kOutputNamedEnd.size()) {
    // The size check rejects an announcement with nothing between the two markers; only the first
    // announcement per target is kept.
    const size_t length = text.size() - kOutputNamed.size() - kOutputNamedEnd.size();
    current.output = text.substr(kOutputNamed.size(), length);
    // The module names the file before it writes it.
    current.announcedOver = FileIdOf(Utf16ToUtf8(current.output));
  }
}

void ConversionTally::EndExecution() {
  std::lock_guard<std::mutex> lock(mutex_);
  ended_ = true;
}

void ConversionTally::Cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  cancelAsked_ = true;
}

HostConsole::Verdict ConversionTally::Admit(std::u16string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (refused_) return HostConsole::Verdict::Swallow;
  // Only the exact next-target begin line is refused; other writes after Cancel are accepted, so
  // the target in progress runs to its end. Admit leaves seen_ alone, so begun stays at the
  // targets that actually ran.
  if (cancelAsked_ && !ended_ && BeginsNextTarget(text)) {
    refused_ = true;
    return HostConsole::Verdict::Refuse;
  }
  return HostConsole::Verdict::Accept;
}

bool ConversionTally::Cancelled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return refused_;
}

ConversionTally::Progress ConversionTally::Now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  Progress p;
  p.begun = seen_.size();
  p.total = targets_.size();
  p.ended = ended_;
  if (!seen_.empty()) p.current = targets_[seen_.size() - 1];
  return p;
}

std::optional<ConversionTally::Write> ConversionTally::Writing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ended_ || seen_.empty() || seen_.back().failed || seen_.back().output.empty())
    return std::nullopt;
  // The row is the index of the newest entry, which equals its row because entries are appended in
  // row order.
  return Write{seen_.size() - 1, seen_.back().output, seen_.back().announcedOver};
}

// Each call stats every output file again.
size_t ConversionTally::Converted(bool finished) const { return Outputs(finished).size(); }

std::vector<ConversionTally::Output> ConversionTally::Outputs(bool finished) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Output> outputs;
  for (size_t i = 0; i < seen_.size(); ++i) {
    const Target& t = seen_[i];
    // The module went on to the next target (also when that one was refused),
    // or finished.
    const bool completed = i + 1 < seen_.size() || finished || refused_;
    if (completed && !t.failed && !t.output.empty() && IsRegularFile(t.output))
      outputs.push_back({i, t.output});
  }
  return outputs;
}

}  // namespace hostapp
