/*
 * Works out, from the console text written during one global execution, which targets began, named
 * an output file or reported an error. Observe moves through the targets in the given row order
 * and accepts a begin line only for the next expected target. Converted counts the results at the
 * end. Every member locks mutex_, so writes, Writing and Converted may come from different
 * threads.
 */
#include "hostapp/loader/ConversionTally.h"

#include <sys/stat.h>

#include "hostapp/services/TextConversion.h"

namespace hostapp {

namespace {

constexpr std::u16string_view kBegin = u"Creating xnml for ";
constexpr std::u16string_view kWriting = u"<end><cbr>Writing output file: <raw>";
constexpr std::u16string_view kWritingEnd = u"</raw>";
constexpr std::u16string_view kRed = u"\x1b[31m";

// False when stat fails, for example on a missing file, or when the path names a directory or any
// other non-regular file.
bool IsRegularFile(const std::u16string& path) {
  struct stat st {};
  return ::stat(Utf16ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Keeps only the target side of each targetItems pair, in row order.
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

void ConversionTally::Observe(std::u16string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only targets_[next] can open a new target, so targets are never skipped or repeated. With
  // targets {a, b}, once "a" has begun, a second "Creating xnml for a" does not match and falls
  // through as ordinary text of target a.
  const size_t next = seen_.size();
  if (next < targets_.size() && text.size() == kBegin.size() + targets_[next].size() &&
      text.starts_with(kBegin) && text.substr(kBegin.size()) == targets_[next]) {
    seen_.emplace_back();
    return;
  }
  // Writes that come before the first begin line are ignored.
  if (seen_.empty()) return;
  Target& current = seen_.back();
  // A red write anywhere after the begin line fails the current target.
  if (text.starts_with(kRed)) {
    current.failed = true;
  } else if (current.output.empty() && text.starts_with(kWriting) && text.ends_with(kWritingEnd) &&
             text.size() > kWriting.size() + kWritingEnd.size()) {
    current.output =
        text.substr(kWriting.size(), text.size() - kWriting.size() - kWritingEnd.size());
  }
}

void ConversionTally::EndExecution() {
  std::lock_guard<std::mutex> lock(mutex_);
  ended_ = true;
}

// Reports the index and output of the target being written: the last one begun, not failed, with
// its output named, while the execution has not ended.
std::optional<ConversionTally::Write> ConversionTally::Writing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ended_ || seen_.empty() || seen_.back().failed || seen_.back().output.empty())
    return std::nullopt;
  return Write{seen_.size() - 1, seen_.back().output};
}

size_t ConversionTally::Converted(bool finished) const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t converted = 0;
  for (size_t i = 0; i < seen_.size(); ++i) {
    const Target& t = seen_[i];
    // An earlier target is complete because a later one began; the last target counts only if the
    // execution finished.
    const bool completed = i + 1 < seen_.size() || finished;
    // The file is tested at call time.
    if (completed && !t.failed && !t.output.empty() && IsRegularFile(t.output)) ++converted;
  }
  return converted;
}

}  // namespace hostapp
