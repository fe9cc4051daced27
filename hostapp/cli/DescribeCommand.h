// `trvxnml describe`: what the host learned from the module library.
#ifndef TRVX_HOSTAPP_CLI_DESCRIBECOMMAND_H
#define TRVX_HOSTAPP_CLI_DESCRIBECOMMAND_H

#include <ostream>
#include <string>

namespace hostapp {

struct DescribeOptions {
  std::string modulePath;  // empty: DefaultModulePath()

  bool operator==(const DescribeOptions&) const = default;
};

// kExitUsage when the module cannot be loaded.
int RunDescribe(const DescribeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hostapp

#endif
