/*
 * Converts Qt modifiers to the host's mask and lets event delivery override the live keyboard
 * state. EventModifiersScope sets a file-level value for its lifetime and on destruction restores
 * any outer value, so scopes nest. CurrentHostModifiers prefers that value to querying the
 * keyboard.
 */
#include "hostapp/panel/widgets/Modifiers.h"

#include <QGuiApplication>

#include <optional>

namespace hostapp::panel {

namespace {

// Only the user-interface thread delivers events.
std::optional<Qt::KeyboardModifiers> s_eventModifiers;

}  // namespace

uint32_t HostModifiers(Qt::KeyboardModifiers modifiers) {
  uint32_t mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= kModifierShift;
  if (modifiers & Qt::AltModifier) mask |= kModifierAlt;
  // Ctrl sets both the Control and Meta bits; Qt's Meta key sets no bit.
  if (modifiers & Qt::ControlModifier) mask |= kModifierControl | kModifierMeta;
  return mask;
}

uint32_t CurrentHostModifiers() {
  if (s_eventModifiers) return HostModifiers(*s_eventModifiers);
  return HostModifiers(QGuiApplication::queryKeyboardModifiers());
}

EventModifiersScope::EventModifiersScope(Qt::KeyboardModifiers modifiers)
    : hadPrevious_(s_eventModifiers.has_value()),
      previous_(s_eventModifiers.value_or(Qt::NoModifier)) {
  s_eventModifiers = modifiers;
}

EventModifiersScope::~EventModifiersScope() {
  if (hadPrevious_)
    s_eventModifiers = previous_;
  else
    s_eventModifiers.reset();
}

}  // namespace hostapp::panel
