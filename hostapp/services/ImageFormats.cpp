/*
 * Decides by file extension which files the host can read; only ".xisf" matches, compared without
 * regard to ASCII letter case.
 */
#include "hostapp/services/ImageFormats.h"

namespace hostapp {

bool HasImageReader(std::u16string_view extension) {
  static constexpr std::u16string_view kXisf = u".xisf";
  if (extension.size() != kXisf.size()) return false;
  for (size_t i = 0; i < kXisf.size(); ++i) {
    char16_t c = extension[i];
    // Only ASCII A to Z are folded to lower case.
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    if (c != kXisf[i]) return false;
  }
  return true;
}

std::u16string_view ImageExtension(std::u16string_view path) {
  const size_t dot = path.rfind(u'.');
  const size_t slash = path.rfind(u'/');
  // Example: "/d.x/file" has its last dot before the last slash and gives empty; "img.XISF" gives
  // ".XISF".
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash))
    return {};
  return path.substr(dot);
}

}  // namespace hostapp
