// How a routine hands a refusal reason to the host: into the host's UTF-16
// buffer of `capacity` code units, at most capacity - 1 of them and a
// terminating 0. Nothing is written when the reason is empty, the buffer null
// or the capacity 0.
#ifndef TRVX_FRAMEWORK_REFUSALREASON_H
#define TRVX_FRAMEWORK_REFUSALREASON_H

#include <cstdint>

#include "core/String.h"

namespace px {

void CopyReason(const String& reason, char16_t* buffer, uint32_t capacity);

}  // namespace px

#endif
