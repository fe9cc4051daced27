/*
 * Text sinks the host calls back, each putting the text into the object its context points to.
 */
#include "host/HostCall.h"

namespace px {

void StoreText(void* context, const char16_t* text) {
  *static_cast<String*>(context) = String(text);
}

void AppendText(void* context, const char16_t* text) {
  static_cast<std::vector<String>*>(context)->emplace_back(text);
}

}  // namespace px
