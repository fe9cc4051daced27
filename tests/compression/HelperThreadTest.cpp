/*
 * Tests of HelperThread: whether a job runs beside its owner depends on a bound host allowing a
 * second processor, and otherwise Start only records the job and Wait runs it. Wait rethrows what
 * the job threw, and Abandon drops a job's error. The fixture restores the processor setting and
 * the host binding after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "compression/HelperThread.h"
#include "core/Exception.h"
#include "hostapp/services/GlobalServices.h"
#include "tests/support/InProcessHost.h"

namespace px {
namespace {

class HelperThreadTest : public ::testing::Test {
 protected:
  // Resets the processor allowance to 0 and unbinds the in-process host, so no test's setting
  // reaches the next one.
  void TearDown() override {
    hostapp::SetMaxProcessorsAllowedForModule(0);
    trvx::test::InProcessHost::Unbind();
  }
};

TEST_F(HelperThreadTest, JobsRunBesideTheOwnerWhenTheHostAllowsASecondThread) {
  trvx::test::InProcessHost::Bind();
  if (hostapp::NumberOfProcessors() < 2) GTEST_SKIP() << "one processor: no second thread";
  HelperThread helper;
  ASSERT_TRUE(helper.IsConcurrent());
  // The job waits for the owner: it can only finish if it runs on its own.
  std::atomic<bool> ownerDone{false};
  bool sawOwner = false;
  helper.Start([&] {
    // The ten-second cap bounds the failure: a job run inside Start would spin until then and
    // record false.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ownerDone && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    sawOwner = ownerDone;
  });
  ownerDone = true;
  helper.Wait();
  EXPECT_TRUE(sawOwner);
}

TEST_F(HelperThreadTest, WithoutASecondThreadJobsRunAtWait) {
  const struct {
    const char* name;
    bool bind;
    int allowed;
  } cases[] = {{"no host", false, 0}, {"host allows one processor", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bind) trvx::test::InProcessHost::Bind();
    hostapp::SetMaxProcessorsAllowedForModule(c.allowed);
    HelperThread helper;
    EXPECT_FALSE(helper.IsConcurrent());
    int runs = 0;
    helper.Start([&] { ++runs; });
    // Start alone has not run the job; only Wait does.
    EXPECT_EQ(runs, 0);
    helper.Wait();
    EXPECT_EQ(runs, 1);
    helper.Wait();  // nothing started: nothing runs
    EXPECT_EQ(runs, 1);
    trvx::test::InProcessHost::Unbind();
  }
}

TEST_F(HelperThreadTest, WaitRethrowsWhatTheJobThrewAndAbandonDropsIt) {
  for (bool bind : {false, true}) {
    if (bind) trvx::test::InProcessHost::Bind();
    HelperThread helper;
    helper.Start([] { throw Error("job failed"); });
    try {
      helper.Wait();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), String("job failed"));
    }
    int runs = 0;
    helper.Start([&] { ++runs; throw Error("dropped"); });
    helper.Abandon();
    // A concurrent job has run once by the time Abandon returns, and a deferred one never runs;
    // either way its error is gone.
    EXPECT_EQ(runs, helper.IsConcurrent() ? 1 : 0);
    EXPECT_NO_THROW(helper.Wait());
  }
}

}  // namespace
}  // namespace px
