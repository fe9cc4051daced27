/*
 * Converts a header attribute from UTF-8 to ISO 8859-1, drops tab, LF, CR and space at both ends,
 * and then keeps at most kMaxKeywordFieldBytes. The limit therefore counts converted, trimmed
 * bytes.
 */
#include "hostapp/xisf/KeywordField.h"

#include <algorithm>

#include "hostapp/base/TextCodec.h"

namespace hostapp::xisf {
namespace {

bool IsTrimmed(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

std::string KeywordField(const std::string& utf8) {
  std::string s = Utf8ToLatin1(utf8);
  size_t begin = 0, end = s.size();
  while (begin < end && IsTrimmed(s[begin])) ++begin;
  while (end > begin && IsTrimmed(s[end - 1])) --end;
  return s.substr(begin, std::min(end - begin, kMaxKeywordFieldBytes));
}

}  // namespace hostapp::xisf
