// AppendBase64, the streaming encoder of large payloads: the same text as
// IsoString::ToBase64, appended to what the buffer holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "compression/Base64.h"
#include "core/IsoString.h"

namespace px {
namespace {

TEST(Base64, AppendBase64KeepsWhatIsThere) {
  std::string out = "<x>";
  AppendBase64(out, "foob", 4);
  EXPECT_EQ(out, "<x>Zm9vYg==");
  AppendBase64(out, nullptr, 3);
  EXPECT_EQ(out, "<x>Zm9vYg==");
  for (size_t n = 0; n < 10; ++n) EXPECT_EQ(Base64Length(n), IsoString::ToBase64("0123456789", n).Length()) << n;
}

// Every length up to a few groups, through the wide (vector) steps and their
// remainders, from unaligned starts too; and around the encoder's internal
// chunk of 4096 groups.
TEST(Base64, AppendBase64MatchesIsoStringToBase64) {
  std::mt19937 rng(11);
  std::vector<uint8_t> data(40004);
  for (auto& b : data) b = uint8_t(rng());
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  for (size_t n : {12287u, 12288u, 12289u, 12290u, 24576u, 24577u, 40000u}) lengths.push_back(n);
  for (size_t from = 0; from < 4; ++from)
    for (size_t n : lengths) {
      std::string out = "prefix";
      AppendBase64(out, data.data() + from, n);
      ASSERT_EQ(out, "prefix" + IsoString::ToBase64(data.data() + from, n).Str()) << n << " from " << from;
    }
}

}  // namespace
}  // namespace px
