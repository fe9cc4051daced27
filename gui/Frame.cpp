/*
 * Forwards a style value to the host for this frame's handle.
 */
#include "gui/Frame.h"

#include "host/HostCall.h"

namespace px {

void Frame::SetStyle(int style) { TRVX_HOST_CALL(Frame, SetFrameStyle, Handle(), style); }

}  // namespace px
