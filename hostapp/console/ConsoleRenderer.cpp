/*
 * Converts console writes from UTF-16 markup to UTF-8 terminal text in one pass per write, keeping
 * the raw, colour and line-start state in the renderer between calls. Render and RenderSplit share
 * RenderInto, which collects wide pieces per stream and converts each at the end; in split mode
 * FollowColour tracks the red so that visible text goes to the error stream.
 */
#include "hostapp/console/ConsoleRenderer.h"

#include <algorithm>

#include "hostapp/base/EscapeSequences.h"
#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

constexpr std::u16string_view kEnd = u"<end>";
constexpr std::u16string_view kCbr = u"<cbr>";
constexpr std::u16string_view kRaw = u"<raw>";
constexpr std::u16string_view kRawEnd = u"</raw>";

// True when `what` starts at index i; substr clips at the end of the text, so a tag cut short
// there does not match.
bool At(std::u16string_view text, size_t i, std::u16string_view what) {
  return text.substr(i, what.size()) == what;
}

}  // namespace

ConsoleRenderer::ConsoleRenderer(bool keepColor) : keepColor_{keepColor, false} {}

std::string ConsoleRenderer::Render(std::u16string_view text, bool newline) {
  std::vector<Piece> pieces = RenderInto(text, newline, false);
  // When only Render is used every character goes to the plain stream, so Emit makes at most one
  // piece.
  return pieces.empty() ? std::string() : std::move(pieces.front().text);
}

std::vector<ConsoleRenderer::Piece> ConsoleRenderer::RenderSplit(std::u16string_view text,
                                                                 bool newline) {
  return RenderInto(text, newline, true);
}

void ConsoleRenderer::Emit(Stream stream, std::u16string_view text, std::vector<WidePiece>& out) {
  if (text.empty()) return;
  // Consecutive text for the same stream is merged into one piece; a change of stream starts a new
  // one.
  if (out.empty() || out.back().stream != stream) out.push_back({std::u16string(), stream});
  out.back().text += text;
}

void ConsoleRenderer::FollowColour(std::u16string_view sequence) {
  // ESC '[' parameters 'm'
  if (sequence.size() < 3 || sequence[1] != u'[' || sequence.back() != u'm') return;
  // Example: ESC "[1;31m" gives the parameters "1;31", read as "1" and then "31", which turns red
  // on; ESC "[m" gives one empty parameter, a reset.
  const std::u16string_view parameters = sequence.substr(2, sequence.size() - 3);
  size_t i = 0;
  do {
    const size_t end = std::min(parameters.find(u';', i), parameters.size());
    const std::u16string_view p = parameters.substr(i, end - i);
    if (p == u"31") {
      red_ = true;
    } else if (p.empty() || p == u"0" || p == u"39" ||
               (p.size() == 2 && (p[0] == u'3' || p[0] == u'9') && p[1] >= u'0' && p[1] <= u'7')) {
      red_ = false;
    }
    i = end + 1;
  } while (i <= parameters.size());
}

std::vector<ConsoleRenderer::Piece> ConsoleRenderer::RenderInto(std::u16string_view text,
                                                                bool newline, bool split) {
  std::vector<WidePiece> out;
  // The stream a visible character goes to.
  auto shown = [&]() { return split && red_ ? kError : kPlain; };
  auto lineBreak = [&](Stream stream) {
    Emit(stream, u"\n", out);
    atLineStart_[stream] = true;
  };
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c == kEscape) {
      const size_t end = EscapeSequenceEnd(text, i);
      const std::u16string_view sequence = text.substr(i, end - i);
      const bool wasRed = red_;
      if (split) FollowColour(sequence);
      // The sequences that open and close the red belong to it.
      const Stream stream = split && (wasRed || red_) ? kError : kPlain;
      if (keepColor_[stream]) Emit(stream, sequence, out);
      i = end;
      continue;
    }
    if (c == u'<') {
      // Inside raw text only "</raw>" counts as a tag; any other '<' falls through and is printed
      // literally.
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
        for (const Stream stream : {kPlain, kError})
          if ((split || stream == kPlain) && !atLineStart_[stream]) lineBreak(stream);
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
    if (c == u'\n') {
      // A line break ends the line it follows, whatever colour it has.
      lineBreak(current_);
    } else {
      // current_ follows the last visible character, so a newline after it and the closing line
      // break go to that stream.
      current_ = shown();
      Emit(current_, std::u16string_view(&text[i], 1), out);
      atLineStart_[current_] = false;
    }
    ++i;
  }
  if (newline) lineBreak(current_);
  // Converted whole, so that no surrogate pair is cut.
  std::vector<Piece> pieces;
  for (const WidePiece& piece : out) pieces.push_back({Utf16ToUtf8(piece.text), piece.stream == kError});
  return pieces;
}

}  // namespace hostapp
