/*
 * Keeps the calling thread's last error as a code and a message in thread_local variables, so
 * threads never see each other's failures. Both SetHostError overloads overwrite the pair; the
 * UTF-8 one converts its text first. HostErrorMessage gives the stored message when the code asked
 * for matches it, and otherwise a fixed description of the code.
 */
#include "hostapp/services/HostErrors.h"

#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

thread_local uint32_t t_code = kHostErrorNone;
thread_local std::u16string t_message;

// Unknown codes give an empty string, which Global/ErrorMessage reports as a failure.
std::u16string Description(uint32_t code) {
  switch (code) {
    case kHostErrorInvalidHandle: return u"Invalid object handle";
    case kHostErrorInvalidArgument: return u"Invalid argument";
    case kHostErrorFileOpen: return u"Unable to open image file";
    case kHostErrorFileRead: return u"Unable to read image file";
    case kHostErrorState: return u"Invalid object state";
    case kHostErrorThread: return u"Unable to start thread";
    case kHostErrorNoInterface: return u"This host has no user interface";
    default: return std::u16string();
  }
}

}  // namespace

void SetHostError(uint32_t code, const std::u16string& message) {
  t_code = code;
  t_message = message;
}

void SetHostError(uint32_t code, const std::string& utf8Message) {
  SetHostError(code, Utf8ToUtf16(utf8Message));
}

uint32_t LastHostError() { return t_code; }

std::u16string HostErrorMessage(uint32_t code) {
  if (code == kHostErrorNone) return std::u16string();
  // Example: after SetHostError(2, "Null key or value") on this thread, code 2 gives that text and
  // code 3 gives "Unable to open image file"; another thread asking for code 2 gets "Invalid
  // argument".
  if (code == t_code && !t_message.empty()) return t_message;
  return Description(code);
}

void ClearHostError() {
  t_code = kHostErrorNone;
  t_message.clear();
}

}  // namespace hostapp
