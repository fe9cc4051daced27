/*
 * Checks the host's global services: the processor count it reports, and the module's limit on it.
 * The last error is kept per thread, and its message is given first as a length and then as text.
 * The console handle writes and shows text and refuses other handles. Errors are set directly with
 * SetHostError and read back through the function table, while RecordedConsole captures console
 * output.
 */
#include "hostapp/services/GlobalServices.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "hostapp/services/HostErrors.h"
#include "tests/support/hostapp/HostServicesFixture.h"

namespace hostapp {
namespace {

TEST(GlobalServices, NumberOfProcessorsIsTheHardwareCountAndOtherKeysAreUnknown) {
  int32_t value = -7;
  ASSERT_EQ(HOST_FN(Global, GetGlobalInteger)("System/NumberOfProcessors", &value), 1);
  unsigned hw = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when the count is unknown, and the host then reports 1.
  EXPECT_EQ(value, int32_t(hw == 0 ? 1 : hw));

  // Keys match exactly, case included; an unknown key returns 0 and leaves the output untouched.
  for (const char* key : {"System/NumberOfThreads", "system/numberofprocessors", ""}) {
    value = -7;
    EXPECT_EQ(HOST_FN(Global, GetGlobalInteger)(key, &value), 0) << key;
    EXPECT_EQ(value, -7) << key;
  }
  EXPECT_EQ(HOST_FN(Global, GetGlobalInteger)(nullptr, &value), 0);
  EXPECT_EQ(HOST_FN(Global, GetGlobalInteger)("System/NumberOfProcessors", nullptr), 0);
}

TEST(GlobalServices, MaxProcessorsForTheModuleDefaultsToAllAndCanBeOverridden) {
  auto max = HOST_FN(Global, MaxProcessorsAllowedForModule);
  EXPECT_EQ(max(nullptr), NumberOfProcessors());
  SetMaxProcessorsAllowedForModule(3);
  EXPECT_EQ(max(nullptr), 3);
  // 0 removes the override and restores the full count rather than allowing no processors.
  SetMaxProcessorsAllowedForModule(0);
  EXPECT_EQ(max(nullptr), NumberOfProcessors());
}

TEST(GlobalServices, ErrorMessageGivesLengthThenTextOfTheLastFailure) {
  SetHostError(kHostErrorFileOpen, std::string("/d/x.xisf: bad signature"));
  uint32_t code = HOST_FN(Global, LastError)();
  EXPECT_EQ(code, kHostErrorFileOpen);
  const std::u16string expected = u"/d/x.xisf: bad signature";

  api_size length = 0;
  ASSERT_EQ(HOST_FN(Global, ErrorMessage)(code, nullptr, &length), 1);
  // The length counts the terminator: the 24 characters of the message give 25.
  EXPECT_EQ(length, expected.size() + 1);

  std::u16string buffer(length, u'#');
  ASSERT_EQ(HOST_FN(Global, ErrorMessage)(code, buffer.data(), &length), 1);
  EXPECT_EQ(buffer, expected + u'\0');

  // A short buffer gets a cut, terminated text.
  char16_t small[5] = {u'#', u'#', u'#', u'#', u'#'};
  api_size smallLength = 5;
  ASSERT_EQ(HOST_FN(Global, ErrorMessage)(code, small, &smallLength), 1);
  // With room for 5, four characters and a terminator are written: "/d/x" and then the null.
  EXPECT_EQ(std::u16string(small, 5), std::u16string(u"/d/x\0", 5));

  // Another code has only its general text; code 0 and unknown codes none.
  ASSERT_EQ(HOST_FN(Global, ErrorMessage)(kHostErrorInvalidHandle, nullptr, &length), 1);
  EXPECT_GT(length, 1u);
  // Code 0 and an unknown code return 0, and so does a null length pointer.
  EXPECT_EQ(HOST_FN(Global, ErrorMessage)(0, nullptr, &length), 0);
  EXPECT_EQ(HOST_FN(Global, ErrorMessage)(0xBEEF, nullptr, &length), 0);
  EXPECT_EQ(HOST_FN(Global, ErrorMessage)(code, nullptr, nullptr), 0);
}

TEST(GlobalServices, LastErrorIsPerThread) {
  SetHostError(kHostErrorState, std::string("here"));
  uint32_t seen = 99;
  // A new thread sees no error, and the thread that set one still sees its own.
  std::thread([&] { seen = HOST_FN(Global, LastError)(); }).join();
  EXPECT_EQ(seen, kHostErrorNone);
  EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorState);
}

TEST(GlobalServices, ConsoleServicesWriteShowAndRefuseOtherHandles) {
  testing::RecordedConsole recorded;
  api_handle console = HOST_FN(Global, GetConsole)();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(HOST_FN(Global, GetConsole)(), console);
  EXPECT_EQ(HOST_FN(Global, ShowConsole)(console, 1), 1);
  EXPECT_EQ(HOST_FN(Global, WriteConsole)(console, u"Creating xnml for a", 1), 1);
  // The third argument is recorded as the write's line-end flag, true for the first write and
  // false for this one.
  EXPECT_EQ(HOST_FN(Global, WriteConsole)(console, u"<end>", 0), 1);

  int other = 0;
  ClearHostError();
  EXPECT_EQ(HOST_FN(Global, WriteConsole)(&other, u"lost", 1), 0);
  EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorInvalidHandle);
  EXPECT_EQ(HOST_FN(Global, ShowConsole)(nullptr, 1), 0);
  EXPECT_EQ(HOST_FN(Global, WriteConsole)(console, nullptr, 1), 0);

  std::vector<ConsoleWrite> expected = {{u"Creating xnml for a", true, false}, {u"<end>", false, false}};
  EXPECT_EQ(recorded.Writes(), expected);
  EXPECT_EQ(HostConsole::Instance().RecordedShowCount(), 1);
  EXPECT_EQ(recorded.Shown(), "Creating xnml for a\n");

  // The console is the host's own: releasing it leaves it working.
  HOST_FN(Global, DestroyObject)(console);
  EXPECT_EQ(HOST_FN(Global, WriteConsole)(console, u"still here", 1), 1);
}

TEST(GlobalServices, DestroyingAnUnknownObjectIsRefusedNotFollowed) {
  int unknown = 0;
  ClearHostError();
  // An unregistered pointer is not released; it only sets the invalid-handle error, and null does
  // the same.
  HOST_FN(Global, DestroyObject)(&unknown);
  EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorInvalidHandle);
  ClearHostError();
  HOST_FN(Global, DestroyObject)(nullptr);
  EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorInvalidHandle);
}

}  // namespace
}  // namespace hostapp
