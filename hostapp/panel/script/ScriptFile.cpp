/*
 * Reads the script with ReadRegularFile, capped at kMaxScriptBytes, and rethrows its error as a
 * ScriptFileError, with separate wording for a file that is too large.
 */
#include "hostapp/panel/script/ScriptFile.h"

#include "hostapp/base/RegularFile.h"

namespace hostapp::panel {

std::string ReadScriptFile(const std::string& path) {
  try {
    return ReadRegularFile(path, kMaxScriptBytes);
  } catch (const RegularFileError& e) {
    if (e.kind == RegularFileError::Kind::TooLarge)
      throw ScriptFileError(path + ": the script is too large: " + e.what() + ", more than 1 MiB");
    throw ScriptFileError(path + ": cannot read the script: " + e.what());
  }
}

}  // namespace hostapp::panel
