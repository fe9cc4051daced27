#include "engine/KeywordIndex.h"

namespace px {

KeywordIndex::KeywordIndex(const FITSKeywordArray& keywords) {
  first_.reserve(keywords.size());
  // emplace keeps the record already there: the first of each name wins.
  for (const FITSHeaderKeyword& k : keywords) first_.emplace(k.name.View(), &k);
}

const FITSHeaderKeyword* KeywordIndex::Find(std::string_view name) const {
  auto it = first_.find(name);
  return it == first_.end() ? nullptr : it->second;
}

}  // namespace px
