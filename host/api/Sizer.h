// "Sizer/...": box layouts that place controls one after another, vertically
// or horizontally, in insertion order. Stretch factors share the space left
// over among items in proportion (0: the item keeps its own size). Sizes are
// device pixels. Widget rules: Control.h.
#ifndef TRVX_HOST_API_SIZER_H
#define TRVX_HOST_API_SIZER_H

#include "host/api/Types.h"

#define TRVX_API_SIZER(X)                                                                          \
  /* A new empty sizer: vertical (top to bottom) when vertical is 1, else horizontal */            \
  /* (left to right); no margin, no spacing. Released with Global/DestroyObject. */                \
  X(Sizer, CreateSizer, api_handle, (api_bool vertical))                                           \
  /* Device pixels per logical pixel for `sizer`: the display pixel ratio of the */                \
  /* control it lays out (directly or through enclosing sizers), or of the primary */              \
  /* screen while it lays out none. */                                                             \
  X(Sizer, GetSizerDisplayPixelRatio, api_bool, (api_handle sizer, double* ratio))                 \
  /* Inserts sizer `child` as an item at `index` (-1 appends) with `stretch`. A sizer */           \
  /* is in at most one sizer; both handles stay the module's. */                                   \
  X(Sizer, InsertSizer, api_bool,                                                                  \
    (api_handle sizer, int32_t index, api_handle child, int32_t stretch))                          \
  /* Inserts `control` as an item at `index` (-1 appends) with `stretch`. A control */             \
  /* is in at most one sizer. */                                                                   \
  X(Sizer, InsertSizerControl, api_bool,                                                           \
    (api_handle sizer, int32_t index, api_handle control, int32_t stretch))                        \
  /* Inserts fixed empty space of `size` pixels along the sizer's direction at */                  \
  /* `index` (-1 appends). */                                                                      \
  X(Sizer, InsertSizerSpacing, api_bool, (api_handle sizer, int32_t index, int32_t size))          \
  /* Inserts stretchable empty space with `stretch` at `index` (-1 appends). */                    \
  X(Sizer, InsertSizerStretch, api_bool, (api_handle sizer, int32_t index, int32_t stretch))       \
  /* Empty border of `margin` pixels around all items. */                                          \
  X(Sizer, SetSizerMargin, api_bool, (api_handle sizer, int32_t margin))                           \
  /* `spacing` pixels between adjacent items (added to any spacing items). */                      \
  X(Sizer, SetSizerSpacing, api_bool, (api_handle sizer, int32_t spacing))

#endif  // TRVX_HOST_API_SIZER_H
