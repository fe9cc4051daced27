// RFC 4648 Base64, standard alphabet, '=' padding.
#include "compression/Base64.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace px {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two output characters per 12 input bits: one lookup in an 8 KiB table
// instead of two in the alphabet.
struct PairTable {
  char v[4096][2] = {};
  constexpr PairTable() {
    for (int i = 0; i < 4096; ++i) {
      v[i][0] = kAlphabet[i >> 6];
      v[i][1] = kAlphabet[i & 63];
    }
  }
};
constexpr PairTable kPairs;

// Encodes whole 3-byte groups; returns the characters written (4 per group).
inline size_t EncodeGroups(char* out, const uint8_t* in, size_t groups) {
  char* o = out;
  for (size_t g = 0; g < groups; ++g, in += 3, o += 4) {
    uint32_t v = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | uint32_t(in[2]);
    std::memcpy(o, kPairs.v[v >> 12], 2);
    std::memcpy(o + 2, kPairs.v[v & 0xFFF], 2);
  }
  return size_t(o - out);
}

#if defined(__x86_64__)
// Eight groups (24 bytes in, 32 characters out) per step with AVX2: each
// 128-bit lane gathers its 12 bytes into four 32-bit words, splits them into
// 6-bit indices with two multiplications, and maps the indices to the
// alphabet by range with one table lookup.
__attribute__((target("avx2"))) size_t EncodeGroupsAVX2(char* out, const uint8_t* in, size_t groups) {
  const __m256i gather = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                                          1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
  // Offset to add to an index, by range: 13 for 0..25 ('A'), 0 for 26..51
  // ('a' - 26), 1..10 for 52..61 ('0' - 52), 11 for 62 ('+'), 12 for 63 ('/').
  const __m256i offsets = _mm256_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                           '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0,
                                           'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                           '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
  size_t done = 0;
  // Each step reads 28 bytes (two 16-byte loads 12 bytes apart) and uses 24.
  for (; groups - done >= 10; done += 8) {
    const uint8_t* p = in + done * 3;
    __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
    __m256i v = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1), gather);
    __m256i a = _mm256_mulhi_epu16(_mm256_and_si256(v, _mm256_set1_epi32(0x0fc0fc00)), _mm256_set1_epi32(0x04000040));
    __m256i b = _mm256_mullo_epi16(_mm256_and_si256(v, _mm256_set1_epi32(0x003f03f0)), _mm256_set1_epi32(0x01000010));
    __m256i index = _mm256_or_si256(a, b);
    __m256i range = _mm256_subs_epu8(index, _mm256_set1_epi8(51));
    __m256i upper = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), index);
    range = _mm256_or_si256(range, _mm256_and_si256(upper, _mm256_set1_epi8(13)));
    __m256i text = _mm256_add_epi8(index, _mm256_shuffle_epi8(offsets, range));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done * 4), text);
  }
  return done * 4 + EncodeGroups(out + done * 4, in + done * 3, groups - done);
}

const bool kHaveAVX2 = __builtin_cpu_supports("avx2");
#endif

size_t EncodeAllGroups(char* out, const uint8_t* in, size_t groups) {
#if defined(__x86_64__)
  if (kHaveAVX2) return EncodeGroupsAVX2(out, in, groups);
#endif
  return EncodeGroups(out, in, groups);
}

}  // namespace

size_t EncodeBase64(char* out, const void* data, size_t size) {
  if (data == nullptr || size == 0) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(data);
  size_t n = EncodeAllGroups(out, in, size / 3);
  size_t rest = size % 3;
  if (rest > 0) {
    in += size - rest;
    uint32_t v = uint32_t(in[0]) << 16 | (rest == 2 ? uint32_t(in[1]) << 8 : 0);
    char tail[4] = {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], rest == 2 ? kAlphabet[(v >> 6) & 63] : '=', '='};
    std::memcpy(out + n, tail, 4);
    n += 4;
  }
  return n;
}

void AppendBase64(std::string& out, const void* data, size_t size) {
  if (data == nullptr || size == 0) return;
  const uint8_t* in = static_cast<const uint8_t*>(data);
  out.reserve(out.size() + Base64Length(size));

  // Encode through a small stack buffer and append it: the large output is
  // written once, instead of being zero-filled by resize() and then
  // overwritten.
  constexpr size_t kChunk = 3 * 4096;
  char chunk[Base64Length(kChunk)];
  for (size_t done = 0; done < size; done += kChunk) {
    size_t n = size - done < kChunk ? size - done : kChunk;
    out.append(chunk, EncodeBase64(chunk, in + done, n));
  }
}

}  // namespace px
