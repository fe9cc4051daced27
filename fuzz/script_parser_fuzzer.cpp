// Feeds arbitrary text to the panel's script parser and checker (the file
// `trvxnml panel --script` reads): each must answer, with lines or its own
// error, without crashing. Lines come in order with valid line numbers, hold
// at least one word, and no word holds a double quote or a line feed or is
// malformed UTF-8; writing the words back quoted and parsing that again
// gives the same words.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "hostapp/panel/script/ScriptCheck.h"
#include "hostapp/panel/script/ScriptParser.h"

using hostapp::panel::ScriptLine;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The script that says the same with every word quoted.
std::string Quoted(const std::vector<ScriptLine>& lines) {
  std::string text;
  for (const ScriptLine& line : lines) {
    for (const std::string& word : line.words) text += "\"" + word + "\" ";
    text += "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptLine> lines;
  try {
    lines = hostapp::panel::ParseScript(text);
  } catch (const hostapp::panel::ScriptSyntaxError&) {
    return 0;
  }
  size_t newlines = 0;
  for (char c : text) newlines += c == '\n';
  int previous = 0;
  for (const ScriptLine& line : lines) {
    Require(line.number > previous && size_t(line.number) <= newlines + 1);
    previous = line.number;
    Require(!line.words.empty());
    for (const std::string& word : line.words) {
      Require(word.find('"') == std::string::npos && word.find('\n') == std::string::npos);
      Require(hostapp::IsValidUtf8(word));
    }
  }
  const std::vector<ScriptLine> again = hostapp::panel::ParseScript(Quoted(lines));
  Require(again.size() == lines.size());
  for (size_t i = 0; i < lines.size(); ++i) Require(again[i].words == lines[i].words);
  try {
    hostapp::panel::CheckScript(lines);
  } catch (const hostapp::panel::ScriptUsageError&) {
  }
  return 0;
}
