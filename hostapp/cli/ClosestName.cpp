#include "hostapp/cli/ClosestName.h"

#include <algorithm>
#include <cstddef>

namespace hostapp {

namespace {

// Edits from a to b, a swap of two neighbouring characters counting as one
// (optimal string alignment distance).
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t replace = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The dashes of an option are no part of what was mistyped.
std::string_view WithoutDashes(std::string_view name) {
  return name.substr(std::min(name.find_first_not_of('-'), name.size()));
}

}  // namespace

std::string ClosestName(std::string_view typed, const std::vector<std::string>& known) {
  const std::string_view word = WithoutDashes(typed);
  if (word.empty()) return std::string();
  const size_t allowed = std::clamp<size_t>(word.size() / 3, 1, 3);
  std::string best;
  size_t bestDistance = allowed + 1;
  bool tie = false;
  for (const std::string& name : known) {
    const size_t distance = EditDistance(word, WithoutDashes(name));
    if (distance < bestDistance) {
      best = name;
      bestDistance = distance;
      tie = false;
    } else if (distance == bestDistance && name != best) {
      tie = true;
    }
  }
  if (!best.empty()) return tie ? std::string() : best;
  // A name cut short: only when exactly one name begins with it.
  std::string prefixed;
  for (const std::string& name : known) {
    if (!WithoutDashes(name).starts_with(word)) continue;
    if (!prefixed.empty() && prefixed != name) return std::string();
    prefixed = name;
  }
  return prefixed;
}

}  // namespace hostapp
