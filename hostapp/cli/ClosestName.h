// Typo suggestions for the command line: the known name a mistyped option or
// command most likely meant.
#ifndef TRVX_HOSTAPP_CLI_CLOSESTNAME_H
#define TRVX_HOSTAPP_CLI_CLOSESTNAME_H

#include <string>
#include <string_view>
#include <vector>

namespace hostapp {

// The name of `known` closest to `typed`: the one the fewest single-character
// edits away (insert, delete, replace, swap two neighbours), when that is
// close enough to be a slip (at most a third of the name's length, at least
// one, at most three), or else the only one `typed` begins. Empty when none
// fits or two fit equally well.
std::string ClosestName(std::string_view typed, const std::vector<std::string>& known);

}  // namespace hostapp

#endif
