/*
 * Keeps one process-wide map from object address to handle kind and an optional release function,
 * guarded by a single mutex, so host calls can check a handle's kind before casting it. Add
 * records or overwrites an entry under a new serial, and Is and KindOf look it up. Destroy marks
 * the entry as releasing, runs the release function outside the lock, then erases the entry only
 * if it still carries the same serial. Forget erases an entry without releasing it.
 */
#include "hostapp/services/HandleTable.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace hostapp {

namespace {

// While `releasing` is set, a second Destroy of the same address returns false instead of running
// the release again.
struct Entry {
  HandleKind kind;
  std::function<void()> destroy;
  uint64_t serial = 0;      // tells a re-added address from the entry being released
  bool releasing = false;
};

// Only changed under the table mutex, in Add.
uint64_t s_serial = 0;

// Function-local statics are built on first use, so other files can add handles during their own
// static initialisation.
std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}

std::map<const void*, Entry>& Table() {
  static std::map<const void*, Entry> table;
  return table;
}

}  // namespace

void HandleTable::Add(void* object, HandleKind kind, std::function<void()> destroy) {
  std::lock_guard<std::mutex> lock(TableMutex());
  // Re-adding an address replaces its whole entry: the kind, the release function and the serial
  // change, and `releasing` is cleared.
  Table()[object] = Entry{kind, std::move(destroy), ++s_serial, false};
}

bool HandleTable::Is(const void* object, HandleKind kind) {
  auto k = KindOf(object);
  return k && *k == kind;
}

std::optional<HandleKind> HandleTable::KindOf(const void* object) {
  if (object == nullptr) return std::nullopt;
  std::lock_guard<std::mutex> lock(TableMutex());
  auto it = Table().find(object);
  if (it == Table().end()) return std::nullopt;
  return it->second.kind;
}

bool HandleTable::Destroy(void* object) {
  std::function<void()> destroy;
  uint64_t serial = 0;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    auto it = Table().find(object);
    if (it == Table().end() || it->second.releasing) return false;
    // An entry with no release function is permanent: the call reports success and the entry
    // stays.
    if (!it->second.destroy) return true;
    it->second.releasing = true;
    destroy = it->second.destroy;
    serial = it->second.serial;
  }
  // Outside the lock, and with the handle still valid: releasing a thread
  // waits for its work, which may still use its own handle.
  destroy();
  // Re-lock to erase. If the address was forgotten and re-added while the release ran, its serial
  // differs (for example, released as 7 and re-added as 8), so the new entry is kept.
  std::lock_guard<std::mutex> lock(TableMutex());
  auto it = Table().find(object);
  if (it != Table().end() && it->second.serial == serial) Table().erase(it);
  return true;
}

void HandleTable::Forget(const void* object) {
  std::lock_guard<std::mutex> lock(TableMutex());
  Table().erase(object);
}

}  // namespace hostapp
