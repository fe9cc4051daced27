#include "hostapp/trvxnml/ConsoleLog.h"

#include <exception>

#include "hostapp/base/RegularFile.h"
#include "hostapp/console/HostConsole.h"

namespace hostapp {

namespace {

// Whether the file at `path` begins with the XISF signature.
bool IsXisfImage(const std::string& path) { return ReadFileHead(path, 8) == "XISF0100"; }

}  // namespace

void OpenConsoleLog(const std::string& path) {
  if (IsXisfImage(path)) throw ConsoleLogError(path + ": the console log cannot be an XISF image");
  try {
    HostConsole::Instance().OpenRawLog(path);
  } catch (const std::exception& e) {
    throw ConsoleLogError(path + ": " + e.what());
  }
}

}  // namespace hostapp
