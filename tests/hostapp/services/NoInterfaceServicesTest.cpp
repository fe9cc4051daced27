// A host without a user interface answers every user-interface function with
// a clean failure, so modules still bind; a host with one replaces them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "hostapp/base/TextCodec.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/ServiceRegistry.h"
#include "tests/support/hostapp/HostServicesFixture.h"

namespace hostapp {
namespace {

std::string LastErrorText() {
  const uint32_t code = HOST_FN(Global, LastError)();
  api_size length = 0;
  if (!HOST_FN(Global, ErrorMessage)(code, nullptr, &length)) return "";
  std::u16string text(length, u'\0');
  HOST_FN(Global, ErrorMessage)(code, text.data(), &length);
  return Utf16ToUtf8(text.c_str());
}

// The out parameters start at values no failing call would set (7, the rectangle {1, 2, 3, 4}, an
// accepted flag of 1), so the checks after the loop catch any function that wrote through them
// while failing.
TEST(NoInterfaceServices, EveryCallFailsNamingItselfAndLeavesOutParametersAlone) {
  void* object = nullptr;
  int32_t value = 7;
  api_rect rect{1, 2, 3, 4};
  api_bool accepted = 1;
  struct Case {
    std::string name;
    std::function<bool()> fails;
  };
  // Each name has the form "Group/Function", which is also the prefix the failure message must
  // carry.
  const Case cases[] = {
      {"Control/CreateControl", [] { return HOST_FN(Control, CreateControl)(nullptr) == nullptr; }},
      {"Control/GetClientRect",
       [&] { return HOST_FN(Control, GetClientRect)(&object, &rect) == 0; }},
      {"Dialog/ExecuteGetDirectoryDialog",
       [&] {
         return HOST_FN(Dialog, ExecuteGetDirectoryDialog)(u"c", nullptr, &accepted, nullptr,
                                                            nullptr) == 0;
       }},
      {"TreeBox/GetTreeBoxChildCount",
       [&] { return HOST_FN(TreeBox, GetTreeBoxChildCount)(&object, &value) == 0; }},
      {"Global/ReadSettingsInteger",
       [&] { return HOST_FN(Global, ReadSettingsInteger)(nullptr, &value, u"K") == 0; }},
      {"Global/WriteSettingsInteger",
       [] { return HOST_FN(Global, WriteSettingsInteger)(nullptr, 3, u"K") == 0; }},
      {"Sizer/SetSizerSpacing", [] { return HOST_FN(Sizer, SetSizerSpacing)(nullptr, 4) == 0; }},
      {"ImageWindow/LoadImageWindows",
       [] {
         return HOST_FN(ImageWindow, LoadImageWindows)(u"/x.xisf", "", "", 0, 1, nullptr,
                                                        nullptr) == 0;
       }},
  };
  for (const Case& c : cases) {
    // The error is cleared before each call, so LastError and its text belong to that call alone
    // and not to the case before it.
    ClearHostError();
    EXPECT_TRUE(c.fails()) << c.name;
    EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorNoInterface) << c.name;
    // The message is the function's registry name followed by ": this host has no user interface",
    // read back through the same error API a module would use.
    EXPECT_EQ(LastErrorText(), c.name + ": this host has no user interface");
  }
  EXPECT_EQ(value, 7);
  // 3 is the value the initialiser gave x1, so GetClientRect left the rectangle as it was.
  EXPECT_EQ(rect.x1, 3);
  EXPECT_EQ(accepted, 1);
}

// The function only provides an address that no registered service has; it is compared as a
// pointer and never called.
void ReplacementLastError() {}

TEST(NoInterfaceServices, AHostWithAnInterfaceReplacesThem) {
  ServiceRegistry registry;
  RegisterNoInterfaceServices(registry);
  void* fallback = registry.Find("Global/GetKeyboardModifiers");
  ASSERT_NE(fallback, nullptr);
  registry.Replace("Global/GetKeyboardModifiers", reinterpret_cast<void*>(&ReplacementLastError));
  EXPECT_EQ(registry.Find("Global/GetKeyboardModifiers"),
            reinterpret_cast<void*>(&ReplacementLastError));
  // Replace only swaps an entry that is already registered, and this name is not among the
  // no-interface services, so a typo in a name fails loudly instead of adding a function.
  EXPECT_THROW(registry.Replace("Global/LastError", fallback), std::logic_error)
      << "replaced a function nobody registered";
}

TEST(NoInterfaceServices, ServicesCannotBeInstalledOnceNamesWereServed) {
  // Resolving a name counts as serving it, and after that the whole table is frozen: both install
  // calls throw, and the name still resolves afterwards.
  ASSERT_NE(ResolveHostFunction("Global/LastError"), nullptr);
  EXPECT_THROW(InstallInterfaceServices(nullptr), std::logic_error);
  EXPECT_THROW(InstallHostServices(nullptr), std::logic_error);
  EXPECT_NE(ResolveHostFunction("Global/LastError"), nullptr) << "a refused install took effect";
}

}  // namespace
}  // namespace hostapp
