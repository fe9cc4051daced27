/*
 * Wraps a host bitmap handle: construction loads a file through the host and refuses a null
 * handle, and destruction releases the handle.
 */
#include "gui/Bitmap.h"

#include <utility>

#include "host/HostCall.h"

namespace px {

Bitmap::Bitmap(const String& path)
    : handle_(RequireHandle(API->Bitmap.CreateBitmapFromFile(path.c_str()),
                            "CreateBitmapFromFile")) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  // The old handle goes to `other`, whose destructor releases it.
  std::swap(handle_, other.handle_);
  return *this;
}

Bitmap::~Bitmap() {
  // Nothing is released once API is null.
  if (handle_ != nullptr && API != nullptr) API->Global.DestroyObject(handle_);
}

}  // namespace px
