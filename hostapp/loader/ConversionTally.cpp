#include "hostapp/loader/ConversionTally.h"

#include <sys/stat.h>

#include "hostapp/services/TextConversion.h"

namespace hostapp {

namespace {

constexpr std::u16string_view kBegin = u"Creating xnml for ";
constexpr std::u16string_view kWriting = u"<end><cbr>Writing output file: <raw>";
constexpr std::u16string_view kWritingEnd = u"</raw>";
constexpr std::u16string_view kRed = u"\x1b[31m";

bool IsRegularFile(const std::u16string& path) {
  struct stat st {};
  return ::stat(Utf16ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

ConversionTally::ConversionTally(std::vector<std::u16string> targets)
    : targets_(std::move(targets)) {}

void ConversionTally::Observe(std::u16string_view text) {
  const size_t next = seen_.size();
  if (next < targets_.size() && text.size() == kBegin.size() + targets_[next].size() &&
      text.starts_with(kBegin) && text.substr(kBegin.size()) == targets_[next]) {
    seen_.emplace_back();
    return;
  }
  if (seen_.empty()) return;
  Target& current = seen_.back();
  if (text.starts_with(kRed)) {
    current.failed = true;
  } else if (current.output.empty() && text.starts_with(kWriting) && text.ends_with(kWritingEnd) &&
             text.size() > kWriting.size() + kWritingEnd.size()) {
    current.output =
        text.substr(kWriting.size(), text.size() - kWriting.size() - kWritingEnd.size());
  }
}

size_t ConversionTally::Converted(bool finished) const {
  size_t converted = 0;
  for (size_t i = 0; i < seen_.size(); ++i) {
    const Target& t = seen_[i];
    const bool completed = i + 1 < seen_.size() || finished;
    if (completed && !t.failed && !t.output.empty() && IsRegularFile(t.output)) ++converted;
  }
  return converted;
}

}  // namespace hostapp
