/*
 * Keeps a folder's readable images whose base name starts with "xnml_", then orders them by their
 * UTF-16 form, as the panel's list does.
 */
#include "hostapp/trvxnml/FolderTargets.h"

#include <algorithm>

#include "hostapp/base/TextCodec.h"
#include "hostapp/services/ImageFolder.h"

namespace hostapp {

bool HasTargetName(std::string_view path) {
  // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name. Only
  // the last dot is cut: "d/xnml_a.tar.gz" gives "xnml_a.tar".
  std::string_view name = path.substr(path.rfind('/') + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  return name.starts_with("xnml_");
}

std::vector<std::string> FolderTargets(const std::string& directory, bool recursive) {
  std::vector<std::string> targets = ReadableImageFiles(directory, recursive);
  std::erase_if(targets, [](const std::string& path) { return !HasTargetName(path); });
  // Each path's UTF-16 form is made once, not per comparison.
  std::vector<std::pair<std::u16string, std::string>> keyed;
  keyed.reserve(targets.size());
  for (std::string& path : targets) keyed.emplace_back(Utf8ToUtf16(path), std::move(path));
  // Comparing char16_t units can order paths differently from UTF-8 bytes for characters above
  // U+FFFF. Stable, so equal keys keep their ReadableImageFiles order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  targets.clear();
  for (auto& [key, path] : keyed) targets.push_back(std::move(path));
  return targets;
}

}  // namespace hostapp
