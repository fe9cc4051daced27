/*
 * Reads and writes the module's own integer settings under its module handle, and reads the host's
 * global settings. A failed read of the module's settings reports false, while a refused write or
 * global read throws.
 */
#include "host/Settings.h"

#include "host/HostCall.h"

namespace px {

bool Settings::ReadInteger(const String& key, int& value) {
  // The host fills an int32_t, and `value` is assigned only after success, so a missing key leaves
  // the caller's value unchanged.
  int32_t stored = 0;
  if (!API->Global.ReadSettingsInteger(ModuleHandle(), &stored, key.c_str())) return false;
  value = stored;
  return true;
}

void Settings::WriteInteger(const String& key, int value) {
  if (!API->Global.WriteSettingsInteger(ModuleHandle(), value, key.c_str()))
    throw APIError("Settings: Error writing local integer data: " + key);
}

int Settings::GlobalInteger(const IsoString& key) {
  int32_t value = 0;
  TRVX_HOST_CALL(Global, GetGlobalInteger, key.c_str(), &value);
  return value;
}

String Settings::GlobalString(const IsoString& key) {
  String value;
  // StoreText assigns the host's text to `value` through the context pointer.
  TRVX_HOST_CALL(Global, GetGlobalString, key.c_str(), &StoreText, &value);
  return value;
}

}  // namespace px
