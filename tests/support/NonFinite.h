#pragma once
// The values that are no number, for tests of code that must treat them apart.

#include <limits>

namespace trvx::test {

inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

}  // namespace trvx::test
