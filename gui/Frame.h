// A control drawn with a frame (the base of Label). Errors and ownership as
// for Control.
#ifndef TRVX_GUI_FRAME_H
#define TRVX_GUI_FRAME_H

#include "gui/Control.h"

namespace px {

namespace FrameStyle {
enum : int {
  Flat = API_FRAME_FLAT,
  Plain = API_FRAME_PLAIN,
  Raised = API_FRAME_RAISED,
  Sunken = API_FRAME_SUNKEN,
  Box = API_FRAME_BOX,
  Styled = API_FRAME_STYLED
};
}  // namespace FrameStyle

class Frame : public Control {
 public:
  // "Frame/SetFrameStyle" with a FrameStyle value.
  void SetStyle(int style);

 protected:
  Frame(api_handle handle, const char* creator) : Control(handle, creator) {}
};

}  // namespace px

#endif
