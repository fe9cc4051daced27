// A font of the host, as obtained from a control (Control::Font). Owns its
// host handle and releases it when destroyed; movable, not copyable.
#ifndef TRVX_GUI_FONT_H
#define TRVX_GUI_FONT_H

#include "host/HostAPI.h"

namespace px {

class Font {
 public:
  // Takes over a font handle the host just gave out; APIFunctionError
  // "GetControlFont" when it is null.
  explicit Font(api_handle handle);
  Font(Font&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Font& operator=(Font&& other) noexcept;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  // The height of a line of text (ascent plus descent) in device pixels.
  int PixelHeight() const;

  api_handle Handle() const { return handle_; }

 private:
  api_handle handle_ = nullptr;
};

}  // namespace px

#endif
