// "Font/...": fonts the module obtained from controls (Control/GetControlFont).
// Widget rules: Control.h.
#ifndef TRVX_HOST_API_FONT_H
#define TRVX_HOST_API_FONT_H

#include "host/api/Types.h"

#define TRVX_API_FONT(X)                                                                           \
  /* The height of a line of `font` (ascent plus descent) in device pixels. */                     \
  X(Font, GetFontHeight, api_bool, (api_handle font, int32_t* height))

#endif  // TRVX_HOST_API_FONT_H
