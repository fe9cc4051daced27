/*
 * Copies a refusal reason into the host's UTF-16 buffer; capacity 4 and reason "abcdef" give "abc"
 * and a 0.
 */
#include "framework/RefusalReason.h"

#include <algorithm>

namespace px {

void CopyReason(const String& reason, char16_t* buffer, uint32_t capacity) {
  if (capacity == 0 || buffer == nullptr || reason.IsEmpty()) return;
  size_t n = std::min<size_t>(reason.Length(), capacity - 1);
  std::copy_n(reason.c_str(), n, buffer);
  buffer[n] = 0;
}

}  // namespace px
