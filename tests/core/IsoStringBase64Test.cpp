// IsoString::ToBase64: RFC 4648 vectors, and every length decoded back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/IsoString.h"

namespace px {
namespace {

// Independent decoder: rejects anything that is not canonical RFC 4648
// (wrong length, foreign characters, misplaced padding, non-zero pad bits).
bool Decode(std::string_view text, std::vector<uint8_t>& out) {
  // Maps the standard RFC 4648 alphabet to 0..63; '=' and every other character give -1.
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  out.clear();
  // Canonical text comes in whole groups of four characters, so any other length is rejected at
  // once.
  if (text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    // Counts padding only in the last two positions of a group; the test below rejects a single
    // '=' in the third position when the fourth is not '=' as well.
    int pads = (text[i + 3] == '=') + (text[i + 2] == '=');
    if (pads > 0 && !last) return false;
    if (text[i + 2] == '=' && text[i + 3] != '=') return false;
    int v[4];
    // Only the non-pad characters are looked up; the pad positions count as 0 in the 24-bit word.
    for (int k = 0; k < 4 - pads; ++k)
      if ((v[k] = value(text[i + k])) < 0) return false;
    for (int k = 4 - pads; k < 4; ++k) v[k] = 0;
    uint32_t w = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
    out.push_back(uint8_t(w >> 16));
    // With two pads, only the top byte is real, so the spare bits must be zero: "Zg==" gives
    // 25<<18 | 32<<12 = 0x660000, whose low 16 bits are clear.
    if (pads == 2 && (w & 0xFFFF) != 0) return false;
    if (pads < 2) out.push_back(uint8_t(w >> 8));
    // With one pad, two bytes are real, and the last 8 bits of the word must be zero.
    if (pads == 1 && (w & 0xFF) != 0) return false;
    if (pads == 0) out.push_back(uint8_t(w));
  }
  return true;
}

TEST(IsoStringBase64, KnownVectors) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  // strlen gives 0 for the empty case, which must encode to empty text.
  for (const Case& c : cases) EXPECT_EQ(IsoString::ToBase64(c.in, std::strlen(c.in)), c.out) << c.in;
  const uint8_t high[] = {0xFB, 0xFF, 0xBF};
  // These three bytes split into the 6-bit values 62, 63, 62, 63, which exercises the two
  // characters after the letters and digits.
  EXPECT_EQ(IsoString::ToBase64(high, 3), "+/+/");
  const float ones[] = {1.0f, 1.0f, 1.0f, 1.0f};
  // 16 bytes make five full groups of three with one byte left over, so the text is six groups (24
  // characters) ending in two pads.
  EXPECT_EQ(IsoString::ToBase64(ones, sizeof ones), "AACAPwAAgD8AAIA/AACAPw==");
}

TEST(IsoStringBase64, RoundTripsEveryLength) {
  std::mt19937 rng(7);
  std::vector<uint8_t> data(40000);
  for (auto& b : data) b = uint8_t(rng());
  std::vector<uint8_t> back;
  auto check = [&](size_t n) {
    IsoString text = IsoString::ToBase64(data.data(), n);
    // Encoded length is four characters per started group of three bytes; for example, n = 4 gives
    // (6/3)*4 = 8.
    ASSERT_EQ(text.Length(), (n + 2) / 3 * 4) << n;
    ASSERT_TRUE(Decode(text.View(), back)) << n;
    ASSERT_TRUE(std::equal(back.begin(), back.end(), data.begin(), data.begin() + n) && back.size() == n) << n;
  };
  // Each length up to 300 covers the empty input and every remainder of n mod 3 many times; the
  // longer lengths below sit on and beside multiples of 3.
  for (size_t n = 0; n <= 300; ++n) check(n);
  // Longer inputs too.
  for (size_t n : {12287u, 12288u, 12289u, 12290u, 24576u, 24577u, 40000u}) check(n);
}

// A null pointer gives empty text even when a nonzero length is passed.
TEST(IsoStringBase64, NullDataGivesEmptyText) { EXPECT_TRUE(IsoString::ToBase64(nullptr, 10).IsEmpty()); }

}  // namespace
}  // namespace px
