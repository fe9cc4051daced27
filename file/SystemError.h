// The system's error texts in the file layer's messages. Internal to the
// file layer.
#ifndef TRVX_FILE_SYSTEMERROR_H
#define TRVX_FILE_SYSTEMERROR_H

#include <cstring>

#include "core/String.h"

namespace px {

// The system's error text for `err`, empty when there is no error number.
inline String SystemErrorText(int err) {
  if (err == 0) return String();
  return String::UTF8ToUTF16(std::strerror(err));
}

// "<what>: <system text>", or "<what>" alone without an error number.
inline String WithSystemError(const char* what, int err) {
  String text(what);
  if (err != 0) text += ": " + SystemErrorText(err);
  return text;
}

}  // namespace px

#endif
