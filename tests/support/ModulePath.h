// Test helper: a UTF-8 path as the module's String, the form File's functions
// take.
#ifndef TRVX_TESTS_SUPPORT_MODULEPATH_H
#define TRVX_TESTS_SUPPORT_MODULEPATH_H

#include <string>

#include "core/String.h"

namespace trvx::test {

inline px::String S(const std::string& utf8) { return px::String::UTF8ToUTF16(utf8); }

}  // namespace trvx::test

#endif
