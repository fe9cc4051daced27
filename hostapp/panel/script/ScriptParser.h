// The panel script's syntax: UTF-8 text, one action per line, words
// separated by spaces or tabs. Double quotes group a word with spaces;
// inside them everything is literal up to the next double quote, and `""`
// is an empty word. Quoted and unquoted pieces written without a space in
// between make one word. Outside quotes, `#` starts a comment that runs to
// the end of the line. Blank and comment-only lines hold no action.
#ifndef TRVX_HOSTAPP_PANEL_SCRIPT_SCRIPTPARSER_H
#define TRVX_HOSTAPP_PANEL_SCRIPT_SCRIPTPARSER_H

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hostapp::panel {

struct ScriptLine {
  int number = 0;                  // 1-based line in the file
  std::vector<std::string> words;  // the action, then its arguments
};

// "line 3: ", what every message about a script line begins with.
std::string LineTag(int number);

class ScriptSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lines holding an action, in order. Throws ScriptSyntaxError ("line 3:
// unterminated quote", "line 1: not UTF-8 text").
std::vector<ScriptLine> ParseScript(std::string_view text);

}  // namespace hostapp::panel

#endif
