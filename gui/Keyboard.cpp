/*
 * Asks the host for the held modifier bits and returns them unchanged.
 */
#include "gui/Keyboard.h"

#include "host/HostCall.h"

namespace px {

unsigned KeyboardModifiers() {
  uint32_t modifiers = 0;
  TRVX_HOST_CALL(Global, GetKeyboardModifiers, &modifiers);
  return modifiers;
}

}  // namespace px
