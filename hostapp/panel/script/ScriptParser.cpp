/*
 * Splits script text into lines and each line into words. Lines keep their numbers counted from
 * one, and lines with no words are dropped.
 */
#include "hostapp/panel/script/ScriptParser.h"

#include "hostapp/base/TextCodec.h"

namespace hostapp::panel {

namespace {

// Spaces and tabs separate words, and `#` outside quotes ends the line. A quoted run is copied as
// it is and joins the characters next to it, so `a"b c"d` is the one word `ab cd`, and `""` gives
// an empty word.
std::vector<std::string> SplitLine(std::string_view line, int number) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos)
        throw ScriptSyntaxError(LineTag(number) + "unterminated quote");
      word.append(line.substr(i + 1, close - i - 1));
      i = close + 1;
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

std::string LineTag(int number) { return "line " + std::to_string(number) + ": "; }

std::vector<ScriptLine> ParseScript(std::string_view text) {
  // A leading three-byte marker is dropped so it does not become part of the first word.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<ScriptLine> lines;
  int number = 0;
  size_t start = 0;
  // The part after the last newline is also read, empty or not; an empty one adds no line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++number;
    // One trailing carriage return is trimmed, so CRLF line ends work.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Checked line by line so that the error carries the line's number.
    if (!IsValidUtf8(line)) throw ScriptSyntaxError(LineTag(number) + "not UTF-8 text");
    std::vector<std::string> words = SplitLine(line, number);
    if (!words.empty()) lines.push_back({number, std::move(words)});
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace hostapp::panel
