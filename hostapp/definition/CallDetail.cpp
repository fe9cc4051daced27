/*
 * Turns a definition call's arguments into record text: a null text reads "(null)", UTF-16 texts
 * become UTF-8, and integers use std::to_string.
 */
#include "hostapp/definition/CallDetail.h"

#include <sstream>
#include <string_view>

#include "hostapp/base/TextCodec.h"

namespace hostapp {

std::string CallDetail(const char* text) {
  return text == nullptr ? std::string("(null)") : std::string(text);
}

std::string CallDetail(const char16_t* text) {
  return text == nullptr ? std::string("(null)") : Utf16ToUtf8(std::u16string_view(text));
}

std::string CallDetail(double value) {
  // Default stream formatting keeps six significant digits: 2.5 reads "2.5", while 1234567.0 reads
  // "1.23457e+06".
  std::ostringstream os;
  os << value;
  return os.str();
}

std::string CallDetail(int32_t value) { return std::to_string(value); }
std::string CallDetail(uint32_t value) { return std::to_string(value); }
std::string CallDetail(uint64_t value) { return std::to_string(value); }

}  // namespace hostapp
