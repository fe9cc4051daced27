// Checks of `trvxnml convert`'s arguments, made before anything is loaded or
// written. Each returns what is wrong in one line (without "trvxnml: "), or
// an empty text.
#ifndef TRVX_HOSTAPP_CLI_CONVERTARGUMENTS_H
#define TRVX_HOSTAPP_CLI_CONVERTARGUMENTS_H

#include <string>

#include "hostapp/cli/ConvertCommand.h"
#include "hostapp/loader/InstanceParameters.h"

namespace hostapp {

// A console log that is one of the targets, under any name (the same file
// by device and inode), would be written into an input.
std::string ConsoleLogProblem(const std::string& consoleLog, const InstanceParameters& parameters);

}  // namespace hostapp

#endif
