/*
 * Checks the host's worker threads as a module drives them: CreateThread binds a routine and its
 * data to a handle, StartThread runs it, WaitThread reports 1 once it has finished or 0 when the
 * timeout passes first, and DestroyObject releases the handle. Work holds what the routine saw,
 * and Gate holds the routine open until the test releases it, so the test decides when a thread
 * may end. Console text a worker appends is held back and shown only when that thread is waited
 * for or released. A second start of a running thread, an invalid handle and a missing routine
 * each fail with their own host error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "hostapp/services/HostErrors.h"
#include "tests/support/hostapp/HostServicesFixture.h"

namespace hostapp {
namespace {

// Work that blocks until released, so a test controls when a thread ends.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  // The flag keeps the gate open once it has been opened: Pass waits on it under the mutex, so an
  // Open that comes before Pass still lets Pass through, and a spurious wakeup does not.
  bool open = false;
  void Open() {
    std::lock_guard<std::mutex> lock(m);
    open = true;
    cv.notify_all();
  }
  void Pass() {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [this] { return open; });
  }
};

struct Work {
  // Atomic because the worker increments it while the test thread reads it.
  std::atomic<int> runs{0};
  // The handle that GetCurrentThread returned inside the routine, compared against the handle
  // CreateThread gave.
  api_handle seenCurrent = nullptr;
  // Null means the routine never blocks.
  Gate* gate = nullptr;
  std::vector<std::u16string> lines;  // sent to the thread's console output
};

// The console lines are appended before the routine blocks at the gate, and runs is incremented
// only after it passes, so a blocked routine has already written its text but not yet counted as
// run.
void Routine(void* data) {
  auto* work = static_cast<Work*>(data);
  work->seenCurrent = HOST_FN(Thread, GetCurrentThread)();
  for (const auto& line : work->lines)
    HOST_FN(Thread, AppendThreadConsoleOutputText)(work->seenCurrent, line.c_str(), 1);
  if (work->gate != nullptr) work->gate->Pass();
  ++work->runs;
}

// Passed to WaitThread to wait with no time limit.
constexpr uint32_t kForever = 0xFFFFFFFFu;

TEST(ThreadServices, RunsTheRoutineOnAWorkerThatKnowsItself) {
  Work work;
  api_handle thread = HOST_FN(Thread, CreateThread)(nullptr, &Routine, &work);
  ASSERT_NE(thread, nullptr);
  // GetCurrentThread returns null on any thread the host did not create.
  EXPECT_EQ(HOST_FN(Thread, GetCurrentThread)(), nullptr) << "the test's own thread is no host worker";
  ASSERT_EQ(HOST_FN(Thread, StartThread)(thread, 6), 1);
  ASSERT_EQ(HOST_FN(Thread, WaitThread)(thread, kForever), 1);
  EXPECT_EQ(work.runs, 1);
  EXPECT_EQ(work.seenCurrent, thread);

  // A finished thread can run again.
  ASSERT_EQ(HOST_FN(Thread, StartThread)(thread, 6), 1);
  // A second start on the same handle after a completed wait runs the routine again, so runs goes
  // from 1 to 2.
  ASSERT_EQ(HOST_FN(Thread, WaitThread)(thread, kForever), 1);
  EXPECT_EQ(work.runs, 2);
  HOST_FN(Global, DestroyObject)(thread);
}

TEST(ThreadServices, WaitTimesOutWhileTheWorkRunsAndAStartedThreadCannotStartTwice) {
  Gate gate;
  Work work;
  work.gate = &gate;
  api_handle thread = HOST_FN(Thread, CreateThread)(nullptr, &Routine, &work);
  ASSERT_EQ(HOST_FN(Thread, StartThread)(thread, 6), 1);
  // The routine is blocked in Gate::Pass, so a short wait times out with 0, and starting a thread
  // that is still running is refused with kHostErrorThread.
  EXPECT_EQ(HOST_FN(Thread, WaitThread)(thread, 20), 0);
  EXPECT_EQ(HOST_FN(Thread, StartThread)(thread, 6), 0);
  EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorThread);
  gate.Open();
  EXPECT_EQ(HOST_FN(Thread, WaitThread)(thread, kForever), 1);
  // Still 1: the refused second start did not queue a second run.
  EXPECT_EQ(work.runs, 1);
  HOST_FN(Global, DestroyObject)(thread);
}

TEST(ThreadServices, WorkerConsoleTextArrivesInOrderWhenTheThreadIsWaitedFor) {
  testing::RecordedConsole recorded;
  Gate gate;
  Work first, second;
  first.lines = {u"first 1", u"first 2"};
  second.lines = {u"second 1"};
  second.gate = &gate;
  api_handle a = HOST_FN(Thread, CreateThread)(nullptr, &Routine, &first);
  api_handle b = HOST_FN(Thread, CreateThread)(nullptr, &Routine, &second);
  ASSERT_EQ(HOST_FN(Thread, StartThread)(a, 6), 1);
  ASSERT_EQ(HOST_FN(Thread, StartThread)(b, 6), 1);
  // At this point b has appended its line and is blocked at the gate, yet only a's two lines have
  // been recorded, because text is released per thread when that thread is waited for.
  ASSERT_EQ(HOST_FN(Thread, WaitThread)(a, kForever), 1);
  std::vector<ConsoleWrite> afterA = {{u"first 1", true, true}, {u"first 2", true, true}};
  EXPECT_EQ(recorded.Writes(), afterA) << "b's text must wait until b is waited for";

  gate.Open();
  // Releasing the handle waits for the work and shows what it wrote.
  HOST_FN(Global, DestroyObject)(b);
  afterA.push_back({u"second 1", true, true});
  EXPECT_EQ(recorded.Writes(), afterA);
  EXPECT_EQ(second.runs, 1);
  HOST_FN(Global, DestroyObject)(a);
}

TEST(ThreadServices, WrongHandlesAreRefused) {
  int notAThread = 0;
  api_handle console = HOST_FN(Global, GetConsole)();
  // Three kinds of wrong handle: null, a pointer to something that is not a host object, and a
  // live host handle of another kind.
  for (api_handle bad : {static_cast<api_handle>(nullptr), static_cast<api_handle>(&notAThread), console}) {
    ClearHostError();
    EXPECT_EQ(HOST_FN(Thread, StartThread)(bad, 6), 0);
    EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorInvalidHandle);
    EXPECT_EQ(HOST_FN(Thread, WaitThread)(bad, 0), 0);
    // No result is checked here; the call only has to return on a bad handle without writing
    // anything.
    HOST_FN(Thread, AppendThreadConsoleOutputText)(bad, u"x", 1);
  }
  ClearHostError();
  // A null routine is refused with kHostErrorInvalidArgument before any handle is made.
  EXPECT_EQ(HOST_FN(Thread, CreateThread)(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorInvalidArgument);

  // A released thread handle is stale.
  Work work;
  api_handle thread = HOST_FN(Thread, CreateThread)(nullptr, &Routine, &work);
  HOST_FN(Global, DestroyObject)(thread);
  ClearHostError();
  // The handle was released before it was ever started, so it is now invalid and the routine never
  // runs.
  EXPECT_EQ(HOST_FN(Thread, StartThread)(thread, 6), 0);
  EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorInvalidHandle);
  EXPECT_EQ(work.runs, 0);
}

}  // namespace
}  // namespace hostapp
