/*
 * Tests how ProcessInstance treats host handles. A handle passed to the constructor is borrowed
 * and never released. Copying a non-null instance asks the host to clone it, passing the module
 * handle. A clone the copy obtains is destroyed along with the copy. A RecordingHost logs each
 * host call as text, so the tests compare exact call strings and check which calls never happened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ProcessInstance.h"
#include "host/APIError.h"
#include "host/APIInterface.h"
#include "tests/support/RecordingHost.h"

namespace px {
namespace {

using trvx::test::RecordingHost;

TEST(ProcessInstanceHandle, BorrowedHandlesAreNeitherClonedNorReleased) {
  RecordingHost host;
  host.Bind();
  int hostInstance = 0;
  {
    // Built from a raw pointer, the instance wraps that address as its handle but does not own it.
    ProcessInstance borrowed(&hostInstance);
    EXPECT_EQ(borrowed.Handle(), static_cast<api_handle>(&hostInstance));
    EXPECT_FALSE(borrowed.OwnsHandle());
    ProcessInstance none;
    // Copying a null instance gives another null instance.
    ProcessInstance copyOfNone(none);
    EXPECT_TRUE(copyOfNone.IsNull());
  }
  // Neither wrapper, nor the null copy, made any host call: there was no clone and no destroy.
  EXPECT_TRUE(host.calls.empty());
}

TEST(ProcessInstanceHandle, CopyingAsksTheHostWithTheModuleHandle) {
  RecordingHost host;
  host.Bind();
  int module = 0, hostInstance = 0;
  SetModuleHandle(&module);
  ProcessInstance borrowed(&hostInstance);
  // The recording host returns null handles: duplication is refused.
  try {
    // The host's default null clone makes the copy constructor throw an error naming the host
    // function.
    ProcessInstance copy(borrowed);
    ADD_FAILURE() << "a null duplicate was accepted";
  } catch (const APIFunctionError& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(), "CloneProcessInstance(): API function error");
  }
  // Exactly one Process call was logged, with the module handle, the source handle and a trailing
  // 0.
  EXPECT_EQ(host.CallsOf("Process/"),
            std::vector<std::string>{"Process/CloneProcessInstance(" + RecordingHost::Text(&module) +
                                     ", " + RecordingHost::Text(&hostInstance) + ", 0)"});
  // A refused clone leaves nothing to destroy.
  EXPECT_TRUE(host.CallsOf("Global/DestroyObject").empty());
  SetModuleHandle(nullptr);
}

TEST(ProcessInstanceHandle, ADuplicateIsReleasedWithTheCopy) {
  RecordingHost host;
  host.Bind();
  int hostInstance = 0, duplicate = 0;
  // Makes the host answer CloneProcessInstance with a non-null handle, so the copy succeeds and
  // owns it.
  host.handles["Process/CloneProcessInstance"] = &duplicate;
  ProcessInstance borrowed(&hostInstance);
  {
    ProcessInstance copy(borrowed);
    EXPECT_EQ(copy.Handle(), static_cast<api_handle>(&duplicate));
    EXPECT_TRUE(copy.OwnsHandle());
    // The duplicate is released only when the copy is destroyed, not while it is alive.
    EXPECT_TRUE(host.CallsOf("Global/DestroyObject").empty());
  }
  // Only the duplicate is destroyed, never the borrowed original.
  EXPECT_EQ(host.CallsOf("Global/DestroyObject"),
            std::vector<std::string>{"Global/DestroyObject(" + RecordingHost::Text(&duplicate) + ")"});
}

}  // namespace
}  // namespace px
