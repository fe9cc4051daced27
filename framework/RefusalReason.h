// How a routine hands a refusal reason to the host: into the host's UTF-16
// buffer of `capacity` code units, at most capacity - 1 of them and a
// terminating 0. Nothing is written when the reason is empty, the buffer null
// or the capacity 0.
#ifndef TRVX_FRAMEWORK_REFUSALREASON_H
#define TRVX_FRAMEWORK_REFUSALREASON_H

#include <cstdint>

#include "core/String.h"
#include "host/ErrorHandler.h"
#include "host/HostAPI.h"

namespace px {

void CopyReason(const String& reason, char16_t* buffer, uint32_t capacity);

// Runs a validation inside the standard error handler: true, or false with the
// reason copied to the host (false too after a handled error).
template <class F>
api_bool Validation(char16_t* message, uint32_t capacity, F&& call) {
  return HandleErrors(api_bool(0), [&]() -> api_bool {
    String reason;
    if (call(reason)) return 1;
    CopyReason(reason, message, capacity);
    return 0;
  });
}

}  // namespace px

#endif
