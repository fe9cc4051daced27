/*
 * Rewrites console text on its way to the terminal, prefixing "[i/N] " to each line that begins
 * with the target marker. atLineStart_ and done_ persist across Write calls, so numbering
 * continues over chunks.
 */
#include "hostapp/trvxnml/ProgressSink.h"

#include "hostapp/base/TextCodec.h"
#include "hostapp/trvxnml/ConsoleLines.h"

namespace hostapp {

void ProgressSink::Write(std::string_view text) {
  // The terminal text is UTF-8.
  static const std::string kMarker = Utf16ToUtf8(kTargetBegins);
  std::string shown;
  shown.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (atLineStart_ && text.substr(i, kMarker.size()) == kMarker)
      shown += "[" + std::to_string(++done_) + "/" + std::to_string(total_) + "] ";
    shown += text[i];
    atLineStart_ = text[i] == '\n';
  }
  out_ << shown;
  out_.flush();
}

}  // namespace hostapp
