/*
 * Holds one armed step shared by all threads. The step is atomic, so Take's unarmed path is a
 * single load with no lock; the skip count and the error are guarded by the mutex.
 */
#include "file/FileFaults.h"

#include <atomic>
#include <mutex>

namespace px {

namespace {

constexpr int kNone = -1;
std::atomic<int> armedStep{kNone};
std::mutex armMutex;  // guards the two fields below and changes of armedStep
unsigned toSkip = 0;
int armedError = 0;

}  // namespace

void FileFaults::Arm(FileWriteStep step, int error, unsigned skip) {
  std::lock_guard<std::mutex> lock(armMutex);
  toSkip = skip;
  armedError = error;
  armedStep.store(int(step), std::memory_order_release);
}

void FileFaults::Disarm() {
  std::lock_guard<std::mutex> lock(armMutex);
  armedStep.store(kNone, std::memory_order_release);
}

int FileFaults::Take(FileWriteStep step) {
  if (armedStep.load(std::memory_order_acquire) != int(step)) return 0;
  std::lock_guard<std::mutex> lock(armMutex);
  // Checked again under the lock, since another thread may have taken or disarmed the step after
  // the first load.
  if (armedStep.load(std::memory_order_relaxed) != int(step)) return 0;
  if (toSkip > 0) {
    --toSkip;
    return 0;
  }
  // Clearing the step makes the fault fire only once.
  armedStep.store(kNone, std::memory_order_relaxed);
  return armedError;
}

}  // namespace px
