// "ImageWindow/...": the host's image windows in its workspace, and their
// views. Window and view handles handed to the module are released with
// Global/DestroyObject; that leaves the window open. Widget rules: Control.h.
#ifndef TRVX_HOST_API_IMAGEWINDOW_H
#define TRVX_HOST_API_IMAGEWINDOW_H

#include "host/api/Types.h"

#define TRVX_API_IMAGEWINDOW(X)                                                                    \
  /* The main view (the whole image) of `window`. */                                               \
  X(ImageWindow, GetImageWindowMainView, api_handle, (api_handle window))                          \
  /* Reads the image file at `path` with the host's own reader and opens one new */                \
  /* window per image in it, hidden until shown, with an automatic screen stretch. */              \
  /* `id` (8-bit) names the first window, empty or null: the host chooses; `hints` */              \
  /* are format hints (empty: none); asCopy 1 opens the images as unsaved copies. */               \
  /* sink(context, window) receives each new window in image order. false: the file */             \
  /* could not be read; with allowMessages 1 the host has told the user why. */                    \
  X(ImageWindow, LoadImageWindows, api_bool,                                                       \
    (const char16_t* path, const char* id, const char* hints, api_bool asCopy,                     \
     api_bool allowMessages, api_handle_sink sink, void* context))                                 \
  /* Makes `view` (a view of `window`) the one the window shows. */                                \
  X(ImageWindow, SetImageWindowCurrentView, api_bool, (api_handle window, api_handle view))        \
  /* Shows (1) or hides (0) `window`. */                                                           \
  X(ImageWindow, SetImageWindowVisible, api_bool, (api_handle window, api_bool visible))           \
  /* Zooms `window` so that its whole current view fits in it. */                                  \
  X(ImageWindow, ZoomImageWindowToFit, api_bool, (api_handle window))

#endif  // TRVX_HOST_API_IMAGEWINDOW_H
