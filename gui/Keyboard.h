// The keyboard modifiers the user holds, as the host reports them.
#ifndef TRVX_GUI_KEYBOARD_H
#define TRVX_GUI_KEYBOARD_H

#include "host/HostAPI.h"

namespace px {

namespace KeyModifier {
enum : unsigned {
  Shift = API_KEYMOD_SHIFT,
  Control = API_KEYMOD_CONTROL,
  Meta = API_KEYMOD_META,  // Command on macOS
  Alt = API_KEYMOD_ALT
};
}  // namespace KeyModifier

// The KeyModifier bits held now (inside an event handler: when the event
// happened). Throws APIFunctionError "GetKeyboardModifiers" when the host
// refuses.
unsigned KeyboardModifiers();

}  // namespace px

#endif
