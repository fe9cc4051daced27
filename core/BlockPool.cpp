/*
 * Requests below MinimumSize go to malloc; larger ones are page-rounded anonymous mappings tracked
 * in one process-wide pool under a single mutex. While any Scope is alive, Free keeps large blocks
 * instead of unmapping them, and Allocate hands a kept block back only for a request of the same
 * rounded size. Before mapping new memory, Allocate unmaps the oldest kept blocks until the memory
 * held (live plus kept plus the new request) fits within the recorded peak. When the last Scope
 * ends, every kept block is unmapped and the peak drops to the bytes still live. All munmap calls
 * run after the mutex is released.
 */
#include "core/BlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace px {

namespace {

struct Block {
  void* data;
  size_t size;
};

void Unmap(const std::vector<Block>& blocks) {
  for (const Block& b : blocks) ::munmap(b.data, b.size);
}

struct Pool {
  std::mutex mutex;
  std::vector<Block> kept;  // oldest first
  size_t keptBytes = 0;
  size_t liveBytes = 0;
  size_t peakBytes = 0;  // the most in use at once while scopes lived
  int scopes = 0;
  ~Pool() { Unmap(kept); }
};

// Constant-initialised: usable before any other static object, and gone
// only when the library is unloaded, after every image.
constinit Pool s_pool;

Pool& ThePool() { return s_pool; }

constexpr size_t kPage = 4096;

// The size of the mapping that holds `size` bytes. REQUIRES: no overflow.
size_t PageRounded(size_t size) { return (size + kPage - 1) & ~(kPage - 1); }

}  // namespace

void* BlockPool::Allocate(size_t size) {
  if (size < MinimumSize) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }
  // This guard keeps PageRounded from wrapping. For example, 1 MiB + 1 rounds to 1 MiB + 4096.
  if (size > size_t(-1) - kPage) throw std::bad_alloc();
  size = PageRounded(size);
  Pool& pool = ThePool();
  std::vector<Block> release;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    // The search runs newest first, and std::next(it).base() is the forward iterator to the same
    // element, which is what erase needs.
    for (auto it = pool.kept.rbegin(); it != pool.kept.rend(); ++it)
      if (it->size == size) {
        void* p = it->data;
        pool.kept.erase(std::next(it).base());
        pool.keptBytes -= size;
        pool.liveBytes += size;
        return p;
      }
    // New memory: first give back what would hold more than the peak.
    while (!pool.kept.empty() && pool.liveBytes + pool.keptBytes + size > pool.peakBytes) {
      release.push_back(pool.kept.front());
      pool.keptBytes -= pool.kept.front().size;
      pool.kept.erase(pool.kept.begin());
    }
    // The bytes are counted before mmap so that the lock is not held across the mapping; the
    // failure branch takes them back.
    pool.liveBytes += size;
    pool.peakBytes = std::max(pool.peakBytes, pool.liveBytes);
  }
  Unmap(release);
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.liveBytes -= size;
    throw std::bad_alloc();
  }
  return p;
}

void BlockPool::Free(void* block, size_t size) noexcept {
  if (block == nullptr) return;
  if (size < MinimumSize) {
    std::free(block);
    return;
  }
  // Free must round exactly as Allocate did, or liveBytes drifts.
  size = PageRounded(size);
  Pool& pool = ThePool();
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.liveBytes -= size;
    if (pool.scopes > 0) {
      // If push_back cannot grow the vector, the block is unmapped rather than letting the
      // exception escape the noexcept function.
      try {
        pool.kept.push_back({block, size});
        pool.keptBytes += size;
        return;
      } catch (...) {
      }
    }
  }
  ::munmap(block, size);
}

BlockPool::Scope::Scope() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  ++pool.scopes;
}

BlockPool::Scope::~Scope() {
  Pool& pool = ThePool();
  std::vector<Block> release;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    // A nested or overlapping Scope only decrements the count.
    if (--pool.scopes > 0) return;
    release.swap(pool.kept);
    pool.keptBytes = 0;
    // The next scope measures its peak from what is still in use.
    pool.peakBytes = pool.liveBytes;
  }
  Unmap(release);
}

size_t BlockPool::KeptBytes() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  return pool.keptBytes;
}

}  // namespace px
