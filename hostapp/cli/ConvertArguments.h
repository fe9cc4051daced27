// Checks of `trvxnml convert`'s arguments, made before anything is loaded or
// written. Each returns what is wrong in one line (without "trvxnml: "), or
// an empty text.
#ifndef TRVX_HOSTAPP_CLI_CONVERTARGUMENTS_H
#define TRVX_HOSTAPP_CLI_CONVERTARGUMENTS_H

#include <string>

#include "hostapp/cli/ConvertCommand.h"
#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp {

// The module takes paths as UTF-16: a target or an output directory that is
// not valid UTF-8 would reach it changed (bytes as U+FFFD) and name another
// file. Named with its malformed bytes as "\xNN". (Instance files hold
// JSON, whose reader already refuses malformed UTF-8.)
std::string PathEncodingProblem(const ConvertOptions& options);

// An output directory of blanks only (tab, line feed, carriage return,
// space) is no directory: the module trims the blanks from the generated
// path and would write into "/".
std::string OutputDirectoryProblem(const InstanceParameters& parameters);

}  // namespace hostapp

#endif
