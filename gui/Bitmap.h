// An image for a button icon, loaded by the host from a file or a host
// resource. Owns its host handle and releases it when destroyed; movable,
// not copyable.
#ifndef TRVX_GUI_BITMAP_H
#define TRVX_GUI_BITMAP_H

#include "core/String.h"
#include "host/HostAPI.h"

namespace px {

class Bitmap {
 public:
  // Loads `path` ("Bitmap/CreateBitmapFromFile"). An image the host cannot
  // read gives an empty bitmap; a refused call throws APIFunctionError.
  explicit Bitmap(const String& path);
  Bitmap(Bitmap&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  ~Bitmap();

  api_handle Handle() const { return handle_; }

 private:
  api_handle handle_ = nullptr;
};

}  // namespace px

#endif
