// Host calls that must not fail, and sinks for the texts they hand back. A
// refused call (false or null) throws APIFunctionError naming the host
// function, e.g. "SetControlVisible(): API function error", with the host's
// error code of that failure.
#ifndef TRVX_HOST_HOSTCALL_H
#define TRVX_HOST_HOSTCALL_H

#include <vector>

#include "core/String.h"
#include "host/APIError.h"
#include "host/APIInterface.h"

// Calls "Group/Function" with the arguments; throws when it returns false.
// REQUIRES: px::API is bound.
#define TRVX_HOST_CALL(Group, Function, ...)                 \
  do {                                                       \
    if (::px::API->Group.Function(__VA_ARGS__) == 0)         \
      throw ::px::APIFunctionError(#Function);               \
  } while (false)

namespace px {

// api_text_sink for one text: context is a String, set to the text.
void StoreText(void* context, const char16_t* text);
// api_text_sink for a list: context is a std::vector<String>, the text appended.
void AppendText(void* context, const char16_t* text);

// `handle`, or APIFunctionError(function) when it is null.
inline api_handle RequireHandle(api_handle handle, const char* function) {
  if (handle == nullptr) throw APIFunctionError(function);
  return handle;
}

}  // namespace px

#endif
