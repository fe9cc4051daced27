/*
 * Implements the codec's shared, non-virtual work. The two Compress() overloads hand the data to a
 * CompressionEngine that writes into a Workspace: the list form copies the kept bytes out of a
 * temporary workspace, and the view form leaves them in the caller's. Reserve() sizes a workspace
 * in advance, and Throw() adds the algorithm name to error messages. Shuffle() and Unshuffle()
 * transpose bytes by item position. 4-byte items take a dedicated path, which uses AVX2 when the
 * processor supports it.
 */
#include "compression/Compression.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "compression/CompressionEngine.h"
#include "core/Exception.h"

namespace px {

Compression::~Compression() = default;

Compression::SubblockList Compression::Compress(const void* data, size_t size, Performance* performance) const {
  // The list owns its bytes, so a temporary workspace is used and its block buffers are moved into
  // the subblocks.
  Workspace workspace;
  SubblockViews views = Compress(data, size, workspace, performance);
  // View i is block i: only the last block can be empty.
  SubblockList list(views.size());
  for (size_t i = 0; i < views.size(); ++i) {
    list[i].data = std::move(workspace.blocks_[i]);
    // A block buffer can be larger than its stored bytes, since its capacity comes from
    // MaxCompressedBlockSize() or from reuse. Truncate() copies just the stored bytes into storage
    // of exactly that size; a 20000-byte result in a larger buffer keeps 20000 bytes.
    list[i].data.Truncate(views[i].size);
    list[i].uncompressedSize = views[i].uncompressedSize;
  }
  return list;
}

Compression::SubblockViews Compression::Compress(const void* data, size_t size, Workspace& workspace,
                                                 Performance* performance) const {
  // No engine is built here, so the shuffle scratch buffer is left untouched. The empty result
  // tells the caller to store the data as it is.
  if (data == nullptr || size == 0) return {};
  CompressionEngine engine(*this, data, size, workspace);
  return engine.Run(performance);
}

void Compression::Reserve(Workspace& workspace, size_t size) const {
  // Zero bytes need no buffers at all.
  if (size == 0) return;
  CompressionEngine::ReserveBlocks(*this, workspace, size);
}

void Compression::Throw(const String& message) const {
  throw Error(AlgorithmName() + " compression: " + message);
}

namespace {

// Specialised for 32-bit items, the case of every float matrix: four output
// streams written sequentially, from item `first` on.
void Shuffle4(uint8_t* out, const uint8_t* in, size_t items, size_t first = 0) {
  // Stream j starts at j * items. With 3 items, the bytes of item k land at k, 3 + k, 6 + k and 9
  // + k.
  uint8_t* o0 = out;
  uint8_t* o1 = out + items;
  uint8_t* o2 = out + 2 * items;
  uint8_t* o3 = out + 3 * items;
  in += first * 4;
  for (size_t k = first; k < items; ++k, in += 4) {
    o0[k] = in[0];
    o1[k] = in[1];
    o2[k] = in[2];
    o3[k] = in[3];
  }
}

#if defined(__x86_64__)
// 32 items per step with AVX2: within each 128-bit lane, gather byte j of
// four items into word j, transpose the 4 x 4 words of four registers, and
// put the lanes' halves back in item order.
__attribute__((target("avx2"))) void Shuffle4AVX2(uint8_t* out, const uint8_t* in, size_t items) {
  const __m256i gather = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,  //
                                          0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  size_t k = 0;
  // Each step reads 128 bytes as 32 items; the leftover items are handled by Shuffle4() starting
  // from item k.
  for (; k + 32 <= items; k += 32) {
    const __m256i* p = reinterpret_cast<const __m256i*>(in + k * 4);
    __m256i x0 = _mm256_shuffle_epi8(_mm256_loadu_si256(p), gather);
    __m256i x1 = _mm256_shuffle_epi8(_mm256_loadu_si256(p + 1), gather);
    __m256i x2 = _mm256_shuffle_epi8(_mm256_loadu_si256(p + 2), gather);
    __m256i x3 = _mm256_shuffle_epi8(_mm256_loadu_si256(p + 3), gather);
    __m256i t0 = _mm256_unpacklo_epi32(x0, x1), t1 = _mm256_unpacklo_epi32(x2, x3);
    __m256i t2 = _mm256_unpackhi_epi32(x0, x1), t3 = _mm256_unpackhi_epi32(x2, x3);
    __m256i b0 = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(t0, t1), order);
    __m256i b1 = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(t0, t1), order);
    __m256i b2 = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(t2, t3), order);
    __m256i b3 = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(t2, t3), order);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), b0);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + items + k), b1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * items + k), b2);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 3 * items + k), b3);
  }
  Shuffle4(out, in, items, k);
}

// The processor is checked once, at static initialisation, rather than on every call.
const bool kHaveAVX2 = __builtin_cpu_supports("avx2");
#endif

void Unshuffle4(uint8_t* out, const uint8_t* in, size_t items) {
  const uint8_t* i0 = in;
  const uint8_t* i1 = in + items;
  const uint8_t* i2 = in + 2 * items;
  const uint8_t* i3 = in + 3 * items;
  for (size_t k = 0; k < items; ++k, out += 4) {
    out[0] = i0[k];
    out[1] = i1[k];
    out[2] = i2[k];
    out[3] = i3[k];
  }
}

}  // namespace

ByteArray Compression::Shuffle(const void* data, size_t size, size_t itemSize) {
  ByteArray out(size);
  Shuffle(out.Data(), data, size, itemSize);
  return out;
}

void Compression::Shuffle(void* output, const void* data, size_t size, size_t itemSize) {
  if (size == 0) return;
  const uint8_t* in = static_cast<const uint8_t*>(data);
  uint8_t* out = static_cast<uint8_t*>(output);
  // If the item size is larger than the data, not even one whole item fits, so a plain copy is the
  // whole shuffle.
  if (itemSize <= 1 || itemSize > size) {
    std::memcpy(out, in, size);
    return;
  }
  // For size 10 and item size 4, there are 2 items: 8 bytes are transposed, and the last 2 bytes
  // are copied unchanged at the end.
  size_t items = size / itemSize;
  if (itemSize == 4) {
#if defined(__x86_64__)
    if (kHaveAVX2)
      Shuffle4AVX2(out, in, items);
    else
#endif
      Shuffle4(out, in, items);
  } else {
    // For any other item size, stream j collects byte j of every item, reading the input with a
    // stride of itemSize.
    for (size_t j = 0; j < itemSize; ++j) {
      uint8_t* o = out + j * items;
      const uint8_t* p = in + j;
      for (size_t k = 0; k < items; ++k, p += itemSize) o[k] = *p;
    }
  }
  // The trailing size % itemSize bytes keep their place, so Unshuffle() can restore them with a
  // plain copy.
  size_t done = items * itemSize;
  std::memcpy(out + done, in + done, size - done);
}

ByteArray Compression::Unshuffle(const void* data, size_t size, size_t itemSize) {
  const uint8_t* in = static_cast<const uint8_t*>(data);
  // This is the same early exit as in Shuffle(). A size of 0 also ends up here whenever itemSize
  // is at least 1, because itemSize then exceeds size.
  if (itemSize <= 1 || itemSize > size) return ByteArray(in, size);
  ByteArray out(size);
  size_t items = size / itemSize;
  if (itemSize == 4) {
    // Unshuffling has only a scalar 4-byte path: it reads the four streams and writes each item's
    // bytes back together.
    Unshuffle4(out.Data(), in, items);
  } else {
    for (size_t j = 0; j < itemSize; ++j) {
      const uint8_t* p = in + j * items;
      uint8_t* o = out.Data() + j;
      for (size_t k = 0; k < items; ++k, o += itemSize) *o = p[k];
    }
  }
  size_t done = items * itemSize;
  std::memcpy(out.Data() + done, in + done, size - done);
  return out;
}

}  // namespace px
