// The lines `trvxnml convert` ends a run with, and the figures in them.
#ifndef TRVX_HOSTAPP_CLI_CONVERTSUMMARY_H
#define TRVX_HOSTAPP_CLI_CONVERTSUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostapp {

// "576 MiB", "1.5 KiB", "12 B": binary units, one decimal below 10.
std::string ByteCount(uint64_t bytes);
// "1.2 s" below a minute, "3 min 07 s" below an hour, "2 h 03 min" above.
std::string Duration(double seconds);

// "3 of 3 targets converted in 1.2 s (576 MiB read, 12 MiB written)"
// (without "trvxnml: ").
std::string SummaryLine(size_t converted, size_t targets, double seconds, uint64_t bytesRead,
                        uint64_t bytesWritten);

// Of the generated outputs (UTF-8 paths the module chose itself, overwriting
// off), those whose name carries a suffix "_N" before its extension while
// the name without it exists: the module moved on because it was taken.
// Returns "2 outputs got a _1 suffix because their names exist; --overwrite
// replaces them" (the suffix named when all are the same, else "a numbered
// suffix"), or an empty text when none did.
std::string SuffixNote(const std::vector<std::string>& generatedOutputs);

}  // namespace hostapp

#endif
