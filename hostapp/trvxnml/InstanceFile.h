// Instance files: the writable parameters of a TRVXnml instance as one JSON
// object, read by `trvxnml convert --instance` and written and read by the
// interface panel's export and import.
//
//   {
//     "targetItems": [
//       ["/data/xnml_a.xisf", ""],
//       ["/data/xnml_b.xisf", "/out/b.xnml"]
//     ],
//     "outputDirectory": "/out",
//     "overwriteExistingFiles": false,
//     "useWeightPostfix": true
//   }
//
// A row is ["targetPath", "outputXnmlPath"]; an empty or left-out output path
// means the module derives the name. Every field may be left out and then
// keeps the parameter's default; any other field, a repeated field or a value
// of the wrong type is refused. Texts are UTF-8; paths are kept as written.
#ifndef TRVX_HOSTAPP_TRVXNML_INSTANCEFILE_H
#define TRVX_HOSTAPP_TRVXNML_INSTANCEFILE_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp {

// What is wrong with an instance file, in one line. From the file functions
// it begins with the file's path.
class InstanceFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file refused before its text is read: not a regular file (a device, a
// FIFO, a directory), or larger than kMaxInstanceFileBytes.
class InstanceFileRefused : public InstanceFileError {
 public:
  using InstanceFileError::InstanceFileError;
};

// The largest instance file read: far beyond any target list, far below
// what would exhaust memory.
inline constexpr uint64_t kMaxInstanceFileBytes = uint64_t(64) << 20;

// Parses instance file text. A syntax error names its line and column
// ("parse error at line 3, column 7: ..."); a wrong field names the field.
// usePSFScaleSNR and version keep their defaults (read-only parameters).
InstanceParameters ParseInstanceFile(std::string_view text);

// The text of an instance file holding the four writable parameters, one
// target row per line. Unpaired UTF-16 surrogates are written as U+FFFD.
std::string FormatInstanceFile(const InstanceParameters& parameters);

// Reads and parses the file at `path` (UTF-8). Throws InstanceFileRefused
// for what is not a regular file of at most kMaxInstanceFileBytes, without
// blocking on a FIFO; InstanceFileError for the rest.
InstanceParameters ReadInstanceFile(const std::string& path);

// Writes FormatInstanceFile(parameters) to `path` whole or not at all
// (WriteWholeFile, PendingFile.h): a failed write leaves an existing file as
// it was, and a link at `path` is followed.
void WriteInstanceFile(const std::string& path, const InstanceParameters& parameters);

}  // namespace hostapp

#endif
