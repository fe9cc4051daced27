// Instance files: a TRVXnml instance's parameters as JSON, the form
// `trvxnml convert --instance` reads and the panel imports and exports:
//   {"targetItems": [["targetPath", "outputXnmlPath"], ...],
//    "outputDirectory": "...", "overwriteExistingFiles": false,
//    "useWeightPostfix": true}
// Every member is optional when read; a row may hold the target path alone.
#ifndef TRVX_HOSTAPP_CLI_INSTANCEFILE_H
#define TRVX_HOSTAPP_CLI_INSTANCEFILE_H

#include <stdexcept>
#include <string>

#include "hostapp/loader/InstanceParameters.h"

namespace hostapp {

// What is wrong with an instance file, with its path first
// ("in.json: targetItems has the wrong type").
class InstanceFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's members over `parameters` (rows are appended). Relative target
// paths are made absolute against the working directory. Throws
// InstanceFileError.
void ReadInstanceFile(const std::string& path, InstanceParameters& parameters);

// The four members, rows with both paths. Throws InstanceFileError when the
// file cannot be written.
void WriteInstanceFile(const std::string& path, const InstanceParameters& parameters);

// `path` made absolute against the working directory (UTF-8 in, UTF-16 out).
std::u16string AbsolutePath(const std::string& path);

}  // namespace hostapp

#endif
