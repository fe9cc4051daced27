#include <gtest/gtest.h>

#include <cstring>

#include "core/BlockPool.h"
#include "core/GenericImage.h"

namespace px {
namespace {

constexpr size_t MiB = size_t(1) << 20;

TEST(BlockPool, FreedBlocksServeTheNextRequestOfTheSameSizeWhileAScopeLives) {
  {
    BlockPool::Scope scope;
    void* a = BlockPool::Allocate(4 * MiB);
    std::memset(a, 7, 4 * MiB);
    BlockPool::Free(a, 4 * MiB);
    EXPECT_EQ(BlockPool::KeptBytes(), 4 * MiB);
    // Page-rounded sizes match; the old bytes are still there.
    void* b = BlockPool::Allocate(4 * MiB - 100);
    EXPECT_EQ(b, a);
    EXPECT_EQ(static_cast<unsigned char*>(b)[12345], 7);
    EXPECT_EQ(BlockPool::KeptBytes(), 0u);
    BlockPool::Free(b, 4 * MiB - 100);
  }
  // The last scope gave everything back; without a scope nothing is kept.
  EXPECT_EQ(BlockPool::KeptBytes(), 0u);
  BlockPool::Free(BlockPool::Allocate(4 * MiB), 4 * MiB);
  EXPECT_EQ(BlockPool::KeptBytes(), 0u);
}

TEST(BlockPool, KeepingNeverRaisesThePeak) {
  BlockPool::Scope scope;
  void* a = BlockPool::Allocate(2 * MiB);
  void* b = BlockPool::Allocate(2 * MiB);
  BlockPool::Free(a, 2 * MiB);
  BlockPool::Free(b, 2 * MiB);
  EXPECT_EQ(BlockPool::KeptBytes(), 4 * MiB);
  // 3 MiB matches nothing kept; keeping both 2 MiB blocks beside it would
  // hold 7 MiB where 4 MiB were the most in use, so one of them goes.
  void* c = BlockPool::Allocate(3 * MiB);
  EXPECT_EQ(BlockPool::KeptBytes(), 0u);
  BlockPool::Free(c, 3 * MiB);
  {
    BlockPool::Scope nested;  // scopes nest: the outer one still keeps
  }
  EXPECT_EQ(BlockPool::KeptBytes(), 3 * MiB);
}

TEST(BlockPool, SmallBlocksComeFromTheHeap) {
  BlockPool::Scope scope;
  void* p = BlockPool::Allocate(1000);
  std::memset(p, 1, 1000);
  BlockPool::Free(p, 1000);
  EXPECT_EQ(BlockPool::KeptBytes(), 0u);
  BlockPool::Free(nullptr, 5 * MiB);
}

TEST(BlockPool, ImagesOfTheNextTargetReuseThePlanesOfThePrevious) {
  BlockPool::Scope scope;
  const float* first;
  {
    Image image(1024, 512, ColorSpace::RGB);
    image.Fill(0.5f);
    first = static_cast<const Image&>(image).PixelData(0);
    Image copy = image;
    copy.PixelData(1)[0] = 2.0f;  // copy on write duplicates the planes
    EXPECT_NE(static_cast<const Image&>(copy).PixelData(0), first);
    EXPECT_EQ(static_cast<const Image&>(image).PixelData(1)[0], 0.5f);
  }
  // The most recently freed block of the size goes first: the original's.
  Image next(1024, 512, ColorSpace::RGB);
  EXPECT_EQ(static_cast<const Image&>(next).PixelData(0), first);
  EXPECT_EQ(BlockPool::KeptBytes(), size_t(1024) * 512 * 3 * 4);
}

}  // namespace
}  // namespace px
