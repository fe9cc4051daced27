// "Frame/...": the frame drawn around a framed control (a label). Widget
// rules: Control.h.
#ifndef TRVX_HOST_API_FRAME_H
#define TRVX_HOST_API_FRAME_H

#include "host/api/Types.h"

extern "C" {

// Frame styles.
enum {
  API_FRAME_FLAT = 0,    // no frame
  API_FRAME_PLAIN = 1,   // a plain line
  API_FRAME_RAISED = 2,  // raised bevel
  API_FRAME_SUNKEN = 3,  // sunken bevel
  API_FRAME_BOX = 4,     // a box
  API_FRAME_STYLED = 5   // the style's own panel frame
};

}  // extern "C"

#define TRVX_API_FRAME(X)                                                                          \
  /* Draws an API_FRAME_* frame around `control`. false: not a framed control, or an */            \
  /* unknown style. */                                                                             \
  X(Frame, SetFrameStyle, api_bool, (api_handle control, int32_t style))

#endif  // TRVX_HOST_API_FRAME_H
