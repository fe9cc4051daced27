// Memory for large buffers (image planes, shuffle and compression buffers),
// kept for reuse instead of being returned to the system at once. On the
// virtual machines the module runs on, a page touched for the first time
// costs a fault and a host-side allocation; a conversion reuses its blocks
// from channel to channel and from target to target while a Scope is
// alive, and gives everything back when the last Scope ends. Blocks are
// plain pages: huge pages were measured to stall a first conversion by
// seconds while the virtual machine's host backs them.
#ifndef TRVX_CORE_BLOCKPOOL_H
#define TRVX_CORE_BLOCKPOOL_H

#include <cstddef>

namespace px {

// Thread-safe. Blocks below MinimumSize come from the C heap.
class BlockPool {
 public:
  static constexpr size_t MinimumSize = size_t(1) << 20;

  // `size` bytes, not initialised (a reused block holds old bytes). Throws
  // std::bad_alloc. A kept block is reused only for a request of the same
  // page-rounded size; kept blocks are returned to the system first
  // whenever new memory would make the memory held exceed the most this
  // scope ever had in use, so keeping never raises the peak.
  static void* Allocate(size_t size);
  // Gives back a block from Allocate(size), with the same size. Nothing
  // for null.
  static void Free(void* block, size_t size) noexcept;

  // While any Scope lives, freed blocks are kept; when the last one ends,
  // they are returned. Scopes may nest and overlap across threads.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Bytes kept for reuse (for tests and measurements).
  static size_t KeptBytes();
};

}  // namespace px

#endif
