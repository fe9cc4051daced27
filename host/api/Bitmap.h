// "Bitmap/...": images for button icons. Paths may name host resources
// (":/icons/add.png") and may begin with the token "@module_icons_dir" for the
// host's module icon folder. Icon resources come in scale folders for high
// pixel ratios: ":/icons/1.5/add.png", "2.0", "2.5", "3.0", "3.5", "4.0".
// Widget rules: Control.h.
#ifndef TRVX_HOST_API_BITMAP_H
#define TRVX_HOST_API_BITMAP_H

#include "host/api/Types.h"

#define TRVX_API_BITMAP(X)                                                                         \
  /* A bitmap loaded from `path` (a file or a host resource, any format the host */                \
  /* reads); an image that cannot be read gives an empty bitmap. The caller's, */                  \
  /* released with Global/DestroyObject. null: path null. */                                       \
  X(Bitmap, CreateBitmapFromFile, api_handle, (const char16_t* path))

#endif  // TRVX_HOST_API_BITMAP_H
