// A FITS keyword field as the XISF reader delivers it from the UTF-8 of the
// header: ISO 8859-1 bytes, trimmed, of bounded length.
#ifndef TRVX_HOSTAPP_XISF_KEYWORDFIELD_H
#define TRVX_HOSTAPP_XISF_KEYWORDFIELD_H

#include <cstddef>
#include <string>

namespace hostapp::xisf {

inline constexpr size_t kMaxKeywordFieldBytes = 256;

// Converted to ISO 8859-1 (Utf8ToLatin1), trimmed of tab, LF, CR and space
// at both ends, cut to kMaxKeywordFieldBytes.
std::string KeywordField(const std::string& utf8);

}  // namespace hostapp::xisf

#endif
