/*
 * Reads a batch of files in parallel into a vector sized up front. Each worker claims indices from
 * a shared atomic counter and writes only those frames, so no lock is needed. The calling thread
 * works too, then joins its helpers.
 */
#include "hostapp/panel/view/SheetFrames.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "hostapp/xnml/XnmlReader.h"

namespace hostapp::panel {

std::vector<SheetFrame> ReadSheetFrames(const std::vector<std::string>& paths) {
  std::vector<SheetFrame> frames(paths.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Each `next++` hands an index to exactly one thread; a thread stops at the first index past
    // the last path.
    for (size_t i = next++; i < paths.size(); i = next++) {
      SheetFrame& f = frames[i];
      f.path = paths[i];
      try {
        f.file = ViewFile(paths[i], ReadXnmlFile(paths[i]), kCellSide);
      } catch (const XnmlError& e) {
        f.error = std::string("damaged XNML file: ") + e.what();
      } catch (const std::bad_alloc&) {
        f.error = "not enough memory to read it";
      }
    }
  };
  // At least this one, also for an empty batch (std::clamp wants low <= high).
  const size_t threads =
      std::max<size_t>(1, std::min<size_t>({std::thread::hardware_concurrency(), 8, paths.size()}));
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  return frames;
}

}  // namespace hostapp::panel
