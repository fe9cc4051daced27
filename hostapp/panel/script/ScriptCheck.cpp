/*
 * Checks each parsed script line against a fixed table of actions, each with its least and
 * greatest number of arguments and a usage text, before any line runs. The first bad line stops
 * the check with a ScriptUsageError tagged with its line number. drop and apply-global get checks
 * beyond the count.
 */
#include "hostapp/panel/script/ScriptCheck.h"

#include <cstdint>
#include <map>
#include <string>

namespace hostapp::panel {

namespace {

struct Syntax {
  size_t minArgs;
  size_t maxArgs;  // SIZE_MAX: any number
  const char* usage;
};

constexpr size_t kAny = SIZE_MAX;

// Built once, on the first call, and shared afterwards.
const std::map<std::string, Syntax>& Actions() {
  static const std::map<std::string, Syntax> actions = {
      {"answer-files", {1, kAny, "answer-files PATH..."}},
      {"answer-directory", {1, 1, "answer-directory PATH"}},
      {"answer-cancel", {0, 0, "answer-cancel"}},
      {"click", {1, 1, "click NAME"}},
      {"type", {2, 2, "type NAME TEXT"}},
      {"drag", {2, kAny, "drag NAME PATH..."}},
      {"drop", {2, kAny, "drop NAME [--meta] PATH..."}},
      {"select", {1, kAny, "select NAME INDEX..."}},
      {"current", {2, 2, "current NAME INDEX"}},
      {"activate", {2, 3, "activate NAME INDEX [COLUMN]"}},
      {"toggle", {1, 1, "toggle NAME"}},
      {"launch", {0, 0, "launch"}},
      {"reset", {0, 0, "reset"}},
      {"import", {1, 1, "import FILE.json"}},
      {"export", {1, 1, "export FILE.json"}},
      {"apply-global", {0, 5, "apply-global [--cancel-after N] [--console-picture-at N FILE.png]"}},
      {"press", {1, 1, "press BUTTON"}},
      {"apply", {0, 0, "apply"}},
      {"move", {2, 2, "move X Y"}},
      {"unload", {0, 0, "unload"}},
      {"load", {0, 0, "load"}},
      {"state", {0, 0, "state"}},
      {"screenshot", {1, 1, "screenshot FILE.png"}},
  };
  return actions;
}

// A count is one to nine decimal digits, so it always fits in a 32-bit int; signs, spaces and
// empty words fail.
bool Count(const std::string& word) {
  return !word.empty() && word.size() < 10 &&
         word.find_first_not_of("0123456789") == std::string::npos;
}

// apply-global's options, each at most once, in any order.
bool ApplyGlobalOptions(const std::vector<std::string>& w) {
  bool cancel = false, picture = false;
  // Walks the words after the action, taking two for --cancel-after N and three for
  // --console-picture-at N FILE; a repeated option, an unknown word or a missing value fails. For
  // `apply-global --cancel-after 3 --console-picture-at 1 a.png`, words 1–2 and then 3–5 are
  // taken, and the line passes.
  for (size_t i = 1; i < w.size();) {
    if (w[i] == "--cancel-after" && !cancel && i + 1 < w.size() && Count(w[i + 1])) {
      cancel = true;
      i += 2;
    } else if (w[i] == "--console-picture-at" && !picture && i + 2 < w.size() &&
               Count(w[i + 1]) && !w[i + 2].empty()) {
      picture = true;
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

void CheckScript(const std::vector<ScriptLine>& lines) {
  for (const ScriptLine& line : lines) {
    // words[0] always exists, since the parser keeps only lines that have at least one word.
    auto it = Actions().find(line.words[0]);
    if (it == Actions().end())
      throw ScriptUsageError(LineTag(line.number) + "unknown action '" + line.words[0] + "'");
    const size_t args = line.words.size() - 1;
    const Syntax& s = it->second;
    bool ok = args >= s.minArgs && args <= s.maxArgs;
    // words[2] exists because drop needs at least two arguments. After --meta a path must still
    // follow, so three are required.
    if (ok && line.words[0] == "drop" && line.words[2] == "--meta") ok = args >= 3;
    // The table's bounds of 0 to 5 limit only the count; the option check decides which words are
    // allowed.
    if (ok && line.words[0] == "apply-global") ok = ApplyGlobalOptions(line.words);
    if (!ok) throw ScriptUsageError(LineTag(line.number) + "usage: " + s.usage);
  }
}

}  // namespace hostapp::panel
