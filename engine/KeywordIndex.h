// The first record of each name in one keyword list, found in constant time.
// Built once per target, so that reading a file name written as many pieces
// (TRVREF0, TRVREF1, ...) costs time linear in the length of the list.
#ifndef TRVX_ENGINE_KEYWORDINDEX_H
#define TRVX_ENGINE_KEYWORDINDEX_H

#include <string_view>
#include <unordered_map>

#include "core/FITSHeaderKeyword.h"

namespace px {

class KeywordIndex {
 public:
  // An index of no records.
  KeywordIndex() = default;
  // Indexes `keywords`, which must outlive the index and stay unchanged: the
  // index refers to its records. Implicit, so that a keyword list can be
  // passed wherever an index is expected (indexed for that one use).
  KeywordIndex(const FITSKeywordArray& keywords);

  // The first record whose name is exactly `name` (case-sensitive, same
  // length), or null.
  const FITSHeaderKeyword* Find(std::string_view name) const;

 private:
  std::unordered_map<std::string_view, const FITSHeaderKeyword*> first_;
};

}  // namespace px

#endif
