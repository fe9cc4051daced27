// Turns the module's console text (UTF-16 with the console's markup tags and
// ESC colour sequences) into UTF-8 text for a terminal.
//
// Markup: "<end>" is dropped (a terminal is always at the end); "<cbr>" breaks
// the line unless output is at the start of one; text between "<raw>" and
// "</raw>" is printed literally, tags included; a stray "</raw>" is dropped;
// any other tag is printed as written. The raw state carries over from one
// write to the next, as in a stream. ESC sequences are kept or stripped.
//
// Split rendering (RenderSplit) shows the errors on a stream of their own,
// as a command-line program shows them on stderr: text written in red (after
// ESC "[31m", until another colour or a reset) is error text. A line break
// goes with the text before it, a "<cbr>" ends the current line of both
// streams, and the sequences that open and close the red go with it.
// Not thread-safe: the owner serialises calls.
#ifndef TRVX_HOSTAPP_CONSOLE_CONSOLERENDERER_H
#define TRVX_HOSTAPP_CONSOLE_CONSOLERENDERER_H

#include <string>
#include <string_view>
#include <vector>

namespace hostapp {

class ConsoleRenderer {
 public:
  explicit ConsoleRenderer(bool keepColor = false);

  // ESC sequences are printed when true and removed when false; for split
  // rendering, on the plain stream.
  void SetKeepColor(bool keep) { keepColor_[kPlain] = keep; }
  bool KeepColor() const { return keepColor_[kPlain]; }
  // The same for the error stream of split rendering (default: false).
  void SetKeepErrorColor(bool keep) { keepColor_[kError] = keep; }

  // The terminal text of one console write; `newline` ends it with a line
  // break.
  std::string Render(std::u16string_view text, bool newline);

  // The same with error text apart: the pieces in the order written, each
  // for one stream. Use one kind of rendering for the life of a renderer.
  struct Piece {
    std::string text;
    bool error = false;
    bool operator==(const Piece&) const = default;
  };
  std::vector<Piece> RenderSplit(std::u16string_view text, bool newline);

  // True when the last rendered character (of the plain stream, when split)
  // was a line break, or nothing has been rendered yet.
  bool AtLineStart() const { return atLineStart_[kPlain]; }

 private:
  enum Stream { kPlain = 0, kError = 1 };
  struct WidePiece {
    std::u16string text;
    Stream stream;
  };
  std::vector<Piece> RenderInto(std::u16string_view text, bool newline, bool split);
  static void Emit(Stream stream, std::u16string_view text, std::vector<WidePiece>& out);
  // Follows the colour an SGR sequence sets; other sequences change nothing.
  void FollowColour(std::u16string_view sequence);

  bool keepColor_[2];
  bool atLineStart_[2] = {true, true};
  Stream current_ = kPlain;  // the stream of the last character shown
  bool red_ = false;
  bool inRaw_ = false;
};

}  // namespace hostapp

#endif
