// The text of the panel host's settings file: INI sections of "key=value"
// lines, as Qt's INI settings wrote it before (a key's "/" written as "\"),
// so files of earlier versions read the same. Blank lines and lines
// beginning with ";" or "#" are comments; anything else makes the text
// something that is not a settings file, which is never written over.
#ifndef TRVX_HOSTAPP_PANEL_PLATFORM_SETTINGSTEXT_H
#define TRVX_HOSTAPP_PANEL_PLATFORM_SETTINGSTEXT_H

#include <map>
#include <string>
#include <string_view>

namespace hostapp::panel {

// Values as text, by section (the module's name; "" before any section)
// and key ("Interfaces/TRVXnml/Geometry/Left"). UTF-8.
using SettingsValues = std::map<std::string, std::map<std::string, std::string>>;

// Reads `text` into `values` (replacing what they held). Returns empty, or
// why the text is not a settings file: "it is not text" (a NUL byte or
// malformed UTF-8) or "line N is not a section, a setting or a comment".
std::string ParseSettingsText(std::string_view text, SettingsValues& values);

// The text of `values`: one "[section]" block each, keys in order.
std::string FormatSettingsText(const SettingsValues& values);

}  // namespace hostapp::panel

#endif
