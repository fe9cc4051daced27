/*
 * Owns a font handle obtained from the host: null is refused with the name GetControlFont, and the
 * handle is destroyed with this object unless API is null.
 */
#include "gui/Font.h"

#include <utility>

#include "host/HostCall.h"

namespace px {

Font::Font(api_handle handle) : handle_(RequireHandle(handle, "GetControlFont")) {}

Font& Font::operator=(Font&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

Font::~Font() {
  if (handle_ != nullptr && API != nullptr) API->Global.DestroyObject(handle_);
}

int Font::PixelHeight() const {
  int32_t height = 0;
  TRVX_HOST_CALL(Font, GetFontHeight, handle_, &height);
  return height;
}

}  // namespace px
