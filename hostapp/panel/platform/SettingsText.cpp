/*
 * Parses INI text into sections of key/value strings and formats them back. Keys use "\" in the
 * file and "/" in memory. Parsing is all or nothing: any bad line clears values and returns a
 * message naming its line. Settings before any header go into the "" section, which is written
 * back without a header.
 */
#include "hostapp/panel/platform/SettingsText.h"

#include <algorithm>

#include "hostapp/base/TextCodec.h"

namespace hostapp::panel {

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // For example, "  a=1\t" gives "a=1", and an all-blank line gives an empty view.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Qt's INI files separate a key's groups with "\"; ours are "/".
std::string KeyFromFile(std::string_view key) {
  std::string k(key);
  std::replace(k.begin(), k.end(), '\\', '/');
  return k;
}

std::string KeyToFile(const std::string& key) {
  std::string k = key;
  std::replace(k.begin(), k.end(), '/', '\\');
  return k;
}

}  // namespace

std::string ParseSettingsText(std::string_view text, SettingsValues& values) {
  values.clear();
  // A NUL byte or invalid UTF-8 anywhere rejects the whole text.
  if (text.find('\0') != std::string_view::npos || !IsValidUtf8(text)) return "it is not text";
  std::string section;
  size_t number = 0;
  for (size_t start = 0; start < text.size();) {
    // On a last line without '\n', find returns npos and min clamps the end to the text size.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines are counted too, so the number in a message matches the line an
    // editor shows.
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trimmed(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const size_t equals = line.find('=');
    // The section test comes before the '=' test, so "[a=b]" is a section named "a=b".
    if (line.front() == '[' && line.back() == ']') {
      section = std::string(Trimmed(line.substr(1, line.size() - 2)));
      // This creates the section even if it has no settings, so an empty section is kept.
      values[section];
    } else if (equals != std::string_view::npos && equals > 0 && line.front() != '[') {
      values[section][KeyFromFile(Trimmed(line.substr(0, equals)))] =
          std::string(Trimmed(line.substr(equals + 1)));
    } else {
      values.clear();
      return "line " + std::to_string(number) + " is not a section, a setting or a comment";
    }
  }
  return {};
}

std::string FormatSettingsText(const SettingsValues& values) {
  std::string text;
  for (const auto& [section, keys] : values) {
    // A blank line separates consecutive sections.
    if (!text.empty()) text += "\n";
    if (!section.empty()) text += "[" + section + "]\n";
    for (const auto& [key, value] : keys) text += KeyToFile(key) + "=" + value + "\n";
  }
  return text;
}

}  // namespace hostapp::panel
