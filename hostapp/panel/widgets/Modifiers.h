// The host's keyboard modifier mask ("Global/GetKeyboardModifiers").
//
// Bit 0x20 is the platform's Meta modifier, which asks for recursive folder
// drops. On this host the Ctrl key sets it, together with the Control bit
// 0x10: Qt reports the macOS Command key as Ctrl, so 0x20 follows the same
// key on every system, and the Super key that Qt calls Meta is usually taken
// by the desktop (it sets no bit). Shift sets 0x08 and Alt 0x40.
#ifndef TRVX_HOSTAPP_PANEL_WIDGETS_MODIFIERS_H
#define TRVX_HOSTAPP_PANEL_WIDGETS_MODIFIERS_H

#include <Qt>

#include <cstdint>

#include "host/api/Types.h"

namespace hostapp::panel {

inline constexpr uint32_t kModifierShift = API_KEYMOD_SHIFT;
inline constexpr uint32_t kModifierControl = API_KEYMOD_CONTROL;
inline constexpr uint32_t kModifierMeta = API_KEYMOD_META;
inline constexpr uint32_t kModifierAlt = API_KEYMOD_ALT;

uint32_t HostModifiers(Qt::KeyboardModifiers modifiers);

// The mask now: the modifiers of the input event being delivered, if any
// (a drop carries the keys held when it happened), else the keyboard's.
uint32_t CurrentHostModifiers();

// Marks the modifiers of the event being delivered for its lifetime.
class EventModifiersScope {
 public:
  explicit EventModifiersScope(Qt::KeyboardModifiers modifiers);
  ~EventModifiersScope();
  EventModifiersScope(const EventModifiersScope&) = delete;
  EventModifiersScope& operator=(const EventModifiersScope&) = delete;

 private:
  bool hadPrevious_;
  Qt::KeyboardModifiers previous_;
};

}  // namespace hostapp::panel

#endif
