// Settings kept by the host: the module's own integers under keys that
// survive a restart of the host (the module is identified by its handle from
// initialisation), and the host's global settings. REQUIRES: the host
// interface is bound.
#ifndef TRVX_HOST_SETTINGS_H
#define TRVX_HOST_SETTINGS_H

#include "core/IsoString.h"
#include "core/String.h"

namespace px {

struct Settings {
  // The integer stored under `key`: true and `value` set, or false (no such
  // key, or unreadable) with `value` unchanged.
  static bool ReadInteger(const String& key, int& value);
  // Stores `value` under `key`. Throws APIError "Settings: Error writing
  // local integer data: <key>" when the host cannot.
  static void WriteInteger(const String& key, int value);

  // The host's global settings ("Workspace/PrimaryScreenCenterX",
  // "FileFormat/ReadFilters", ...). Throw APIFunctionError "GetGlobalInteger"
  // or "GetGlobalString" for a key the host does not know.
  static int GlobalInteger(const IsoString& key);
  static String GlobalString(const IsoString& key);
};

}  // namespace px

#endif
