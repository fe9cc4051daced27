#include "hostapp/console/ConsoleRenderer.h"

#include "hostapp/base/EscapeSequences.h"
#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

constexpr std::u16string_view kEnd = u"<end>";
constexpr std::u16string_view kCbr = u"<cbr>";
constexpr std::u16string_view kRaw = u"<raw>";
constexpr std::u16string_view kRawEnd = u"</raw>";

bool At(std::u16string_view text, size_t i, std::u16string_view what) {
  return text.substr(i, what.size()) == what;
}

}  // namespace

ConsoleRenderer::ConsoleRenderer(bool keepColor) : keepColor_(keepColor) {}

std::string ConsoleRenderer::Render(std::u16string_view text, bool newline) {
  std::u16string out;
  out.reserve(text.size() + 16);
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c == kEscape) {
      const size_t end = EscapeSequenceEnd(text, i);
      if (keepColor_) out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == u'<') {
      if (inRaw_) {
        if (At(text, i, kRawEnd)) {
          inRaw_ = false;
          i += kRawEnd.size();
          continue;
        }
      } else if (At(text, i, kEnd)) {
        i += kEnd.size();
        continue;
      } else if (At(text, i, kCbr)) {
        if (!atLineStart_) {
          out += u'\n';
          atLineStart_ = true;
        }
        i += kCbr.size();
        continue;
      } else if (At(text, i, kRaw)) {
        inRaw_ = true;
        i += kRaw.size();
        continue;
      } else if (At(text, i, kRawEnd)) {
        i += kRawEnd.size();
        continue;
      }
    }
    out += c;
    atLineStart_ = c == u'\n';
    ++i;
  }
  if (newline) {
    out += u'\n';
    atLineStart_ = true;
  }
  return Utf16ToUtf8(out);
}

}  // namespace hostapp
