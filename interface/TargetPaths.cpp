#include "interface/TargetPaths.h"

#include <algorithm>

#include "file/File.h"

namespace px {

bool IsTargetImagePath(const String& path) { return File::ExtractName(path).StartsWith(u"xnml_"); }

void SortTargetRows(std::vector<TRVXInstance::Item>& rows) {
  // u16string_view compares char16_t, an unsigned type: code unit order.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.targetPath.View() < b.targetPath.View();
  });
}

}  // namespace px
