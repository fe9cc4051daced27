/*
 * Drives the three exported entry points in host order against a RecordingHost that logs every API
 * call and console write: install, then identification by phase, then initialization with a
 * function resolver. Identification phase 0 prepares the description record, phase 1 hands it out
 * and phase 255 releases it. Initialization binds the global API and defines the module with its
 * children. Failures return 1 and print a report on stderr, or on the host console once the API is
 * bound. The fixture checks that Module and API start empty and clears them after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "core/String.h"
#include "framework/MetaModule.h"
#include "framework/ProcessInterface.h"
#include "host/APIInterface.h"
#include "host/EntryPoints.h"
#include "module/APIInitializer.h"
#include "process/TRVXProcess.h"
#include "tests/support/RecordingHost.h"

// The exported entry points, as the host calls them.
extern "C" int32_t InstallPixInsightModule(int32_t mode);
extern "C" int32_t IdentifyPixInsightModule(api_module_description** description, int32_t phase);
extern "C" int32_t InitializePixInsightModule(api_handle moduleHandle,
                                              api_function_resolver resolver, uint32_t apiVersion);

namespace px {
namespace {

using trvx::test::RecordingHost;
using Calls = std::vector<std::string>;

// Each test starts with nothing installed and leaves nothing behind.
class Handshake : public ::testing::Test {
 protected:
  // Module and API are process-wide globals, so a test that left either behind would fail the next
  // test here.
  void SetUp() override {
    ASSERT_EQ(Module, nullptr);
    ASSERT_EQ(API, nullptr);
  }
  // Releases any record still held by identification before deleting the module, then deletes the
  // API and clears the stored handle. A test may call this part way through to start over with a
  // fresh install.
  void TearDown() override {
    if (APIInitializer::Record() != nullptr) IdentifyPixInsightModule(nullptr, 255);
    delete Module;
    delete API;
    API = nullptr;
    SetModuleHandle(nullptr);
  }
  // What an entry point call writes to stderr, with its result.
  static std::pair<int, std::string> Stderr(const std::function<int()>& call) {
    ::testing::internal::CaptureStderr();
    // The call runs between capture and read, so anything it writes to stderr ends up in the
    // returned string.
    int result = call();
    return {result, ::testing::internal::GetCapturedStderr()};
  }
  // Builds the exact stderr text of a failed entry point: a newline, "*** Error: ", the message
  // and a newline.
  static std::string Report(const std::string& message) { return "\n*** Error: " + message + "\n"; }

  RecordingHost host;
  // Only the address of this int is used, as the opaque module handle given to
  // InitializePixInsightModule.
  int moduleHandle = 0;
};

// Reads a field of type T at a byte offset into the record. memcpy avoids assuming alignment or a
// matching struct type. The offsets used below assume 8-byte pointers.
template <class T>
T At(const api_module_description* record, size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(record) + offset, sizeof(T));
  return value;
}

// A null string is turned into "(null)" so that missing text compares as text instead of crashing.
std::string Text16(const char16_t* text) { return text ? String(text).ToStdUTF8() : "(null)"; }

TEST_F(Handshake, IdentificationRecordContents) {
  ASSERT_EQ(InstallPixInsightModule(0), 0);
  api_module_description* record = nullptr;
  ASSERT_EQ(IdentifyPixInsightModule(nullptr, 0), 0);
  ASSERT_EQ(IdentifyPixInsightModule(&record, 1), 0);
  ASSERT_NE(record, nullptr);

  EXPECT_EQ(At<uint64_t>(record, 0), 0u);
  EXPECT_STREQ(At<const char*>(record, 8), "PIXINSIGHT_MODULE_VERSION_1.0.5.0.eng");
  EXPECT_STREQ(At<const char*>(record, 16), "TRVXnml");
  std::string description = Text16(At<const char16_t*>(record, 24));
  EXPECT_EQ(description.rfind("Converts TRV xnml images into Local Normalization '.xnml' files.\n", 0),
            0u);
  EXPECT_TRUE(description.ends_with("(https://pixinsight.com/).")) << description;
  EXPECT_EQ(At<const char16_t*>(record, 32), nullptr) << "empty company";
  EXPECT_EQ(Text16(At<const char16_t*>(record, 40)), "TRVXnml contributors");
  EXPECT_NE(Text16(At<const char16_t*>(record, 48)).find("TRVXnml contributors"), std::string::npos);
  EXPECT_EQ(Text16(At<const char16_t*>(record, 56)), "PixInsight");
  EXPECT_EQ(Text16(At<const char16_t*>(record, 64)), "TRVXnml-pxm.dylib");
  EXPECT_EQ(At<uint16_t>(record, 72), 2023);
  EXPECT_EQ(At<uint8_t>(record, 74), 7);
  EXPECT_EQ(At<uint8_t>(record, 75), 7);
  EXPECT_EQ(At<uint32_t>(record, 76), 387u);

  EXPECT_EQ(IdentifyPixInsightModule(nullptr, 255), 0);
  EXPECT_EQ(APIInitializer::Record(), nullptr);
}

// Running two rounds shows that identification can start over after phase 255. Phase 2 is unknown:
// it returns 0, hands out no record and creates none, both before and after phase 0.
TEST_F(Handshake, PhasesRepeatAndUnknownPhasesDoNothing) {
  ASSERT_EQ(InstallPixInsightModule(0), 0);
  for (int round = 0; round < 2; ++round) {
    api_module_description* record = nullptr;
    EXPECT_EQ(IdentifyPixInsightModule(nullptr, 2), 0);
    EXPECT_EQ(APIInitializer::Record(), nullptr);
    EXPECT_EQ(IdentifyPixInsightModule(nullptr, 0), 0) << round;
    EXPECT_EQ(IdentifyPixInsightModule(&record, 2), 0);
    EXPECT_EQ(record, nullptr) << "phase 2 hands out nothing";
    EXPECT_EQ(IdentifyPixInsightModule(&record, 1), 0) << round;
    EXPECT_STREQ(record->name, "TRVXnml");
    EXPECT_EQ(IdentifyPixInsightModule(nullptr, 255), 0) << round;
  }
}

// The cases depend on the state left by the ones before them. Phase 1 before phase 0 fails, and so
// does 255 with nothing to release. Phase 0 succeeds once and fails when repeated. Phase 1 with a
// null out pointer fails, and phase 1 with a valid pointer succeeds.
TEST_F(Handshake, IdentificationErrorsAreReportedAndGiveOne) {
  api_module_description* record = nullptr;
  struct Case {
    std::function<int()> call;
    std::string message;
  };
  const Case withoutModule[] = {
      {[&] { return IdentifyPixInsightModule(nullptr, 0); },
       "Module metadata not available. Please instantiate a MetaModule descendent class upon "
       "module installation."},
  };
  for (const Case& c : withoutModule) EXPECT_EQ(Stderr(c.call), std::make_pair(1, Report(c.message)));

  ASSERT_EQ(InstallPixInsightModule(1), 0);
  const Case cases[] = {
      {[&] { return IdentifyPixInsightModule(&record, 1); },
       "Possible hacking attempt: Invalid API identification call (phase 1)."},
      {[&] { return IdentifyPixInsightModule(nullptr, 255); },
       "Possible hacking attempt: Invalid API identification call (phase 255)."},
      {[&] { return IdentifyPixInsightModule(nullptr, 0); }, ""},
      {[&] { return IdentifyPixInsightModule(nullptr, 0); },
       "Possible hacking attempt: Invalid API identification call (phase 0)."},
      {[&] { return IdentifyPixInsightModule(nullptr, 1); },
       "Possible hacking attempt: Invalid API module description structure."},
      {[&] { return IdentifyPixInsightModule(&record, 1); }, ""},
  };
  // An empty message stands for success: the call returns 0 and writes nothing. Any other message
  // expects 1 and exactly that report.
  for (const Case& c : cases) {
    auto [result, written] = Stderr(c.call);
    EXPECT_EQ(result, c.message.empty() ? 0 : 1) << c.message;
    EXPECT_EQ(written, c.message.empty() ? "" : Report(c.message));
  }
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->name, "TRVXnml") << "install mode 1 still identifies the module";
}

// Without a module, initialization fails yet still stores the handle. After install, a null
// resolver and versions the module rejects all fail before the resolver is used, so no host call
// is logged. A function the resolver cannot supply makes the binding fail with API left null. A
// later correct call still binds.
TEST_F(Handshake, InitializationErrorsBeforeBinding) {
  struct Case {
    api_function_resolver resolver;
    uint32_t version;
    std::string message;
  };
  const Case withoutModule = {&RecordingHost::Resolve, 387,
                              "Module metadata not available. Please instantiate a MetaModule "
                              "descendant upon module installation."};
  EXPECT_EQ(Stderr([&] {
              return InitializePixInsightModule(&moduleHandle, withoutModule.resolver,
                                                withoutModule.version);
            }),
            std::make_pair(1, Report(withoutModule.message)));
  EXPECT_EQ(ModuleHandle(), &moduleHandle) << "the handle is stored also when the call fails";

  ASSERT_EQ(InstallPixInsightModule(0), 0);
  const Case cases[] = {
      {nullptr, 387, "Possible hacking attempt: Invalid API function resolver address."},
      {&RecordingHost::Resolve, 386, "Unsupported API version 182 (expected >= 183)."},
      {&RecordingHost::Resolve, 0x17, "Unsupported API version 17 (expected >= 183)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stderr([&] { return InitializePixInsightModule(&moduleHandle, c.resolver, c.version); }),
              std::make_pair(1, Report(c.message)));
    EXPECT_EQ(API, nullptr);
  }
  EXPECT_TRUE(host.calls.empty()) << "nothing was called on the host";

  // The resolver holds back only this one function, so everything else the binding needs is
  // available.
  host.missing = "ProcessDefinition/SetPrecision";
  EXPECT_EQ(Stderr([&] { return InitializePixInsightModule(&moduleHandle, &RecordingHost::Resolve, 387); }),
            std::make_pair(1, Report("Unable to resolve host API interface.")));
  EXPECT_EQ(API, nullptr);

  host.missing.clear();
  EXPECT_EQ(InitializePixInsightModule(&moduleHandle, &RecordingHost::Resolve, 387), 0)
      << "a later correct call succeeds";
  EXPECT_NE(API, nullptr);
}

// Once the API is bound, a repeated initialization goes to the host console instead of stderr,
// keeps the existing binding and makes no module definition call.
TEST_F(Handshake, SecondInitializationIsRejectedOnTheConsole) {
  ASSERT_EQ(InstallPixInsightModule(0), 0);
  ASSERT_EQ(InitializePixInsightModule(&moduleHandle, &RecordingHost::Resolve, 388), 0);
  APIInterface* bound = API;
  host.Clear();
  EXPECT_EQ(InitializePixInsightModule(&moduleHandle, &RecordingHost::Resolve, 387), 1);
  EXPECT_EQ(API, bound) << "the existing binding stays";
  EXPECT_EQ(host.console,
            "\x1b[31m<end><cbr>*** Error: Possible hacking attempt: Unexpected API module "
            "initialization call.\x1b[39m\x1b[39m<end><cbr>");
  EXPECT_TRUE(host.CallsOf("ModuleDefinition/").empty());
}

// The host reports a failure for this one definition call. The report names the function on
// stderr, and the API is left unbound.
TEST_F(Handshake, FailedDefinitionUnbindsAndIsReportedOnStderr) {
  ASSERT_EQ(InstallPixInsightModule(0), 0);
  host.failing = "ProcessDefinition/SetProcessVersion";
  EXPECT_EQ(Stderr([&] { return InitializePixInsightModule(&moduleHandle, &RecordingHost::Resolve, 387); }),
            std::make_pair(1, std::string("\n*** PixInsight API Error: SetProcessVersion(): API function error\n")));
  EXPECT_EQ(API, nullptr);
}

// Keeps only module definition calls and the context enter and exit calls of processes and
// interfaces. This lets the expected sequence ignore each parameter and property call.
Calls ModuleCalls(const RecordingHost& host) {
  Calls out;
  for (const auto& c : host.calls)
    if (c.starts_with("ModuleDefinition/") || c.starts_with("ProcessDefinition/Enter") ||
        c.starts_with("ProcessDefinition/Exit") || c.starts_with("InterfaceDefinition/Enter") ||
        c.starts_with("InterfaceDefinition/Exit"))
      out.push_back(c);
  return out;
}

// Install mode 1 gives a module with no children, so initialization makes only the six module
// calls. Mode 0 adds the process first and then its default interface. Their contexts are inserted
// before the final module exit, so they nest inside the module context, and each is begun exactly
// once.
TEST_F(Handshake, InitializationDefinesTheModuleAndItsChildren) {
  const Calls moduleOnly = {"ModuleDefinition/EnterModuleDefinitionContext()",
                            "ModuleDefinition/SetModuleOnLoadRoutine(fn)",
                            "ModuleDefinition/SetModuleOnUnloadRoutine(fn)",
                            "ModuleDefinition/SetModuleAllocationRoutine(fn)",
                            "ModuleDefinition/SetModuleDeallocationRoutine(fn)",
                            "ModuleDefinition/ExitModuleDefinitionContext()"};
  ASSERT_EQ(InstallPixInsightModule(1), 0);
  EXPECT_EQ(Module->Length(), 0u);
  ASSERT_EQ(InitializePixInsightModule(&moduleHandle, &RecordingHost::Resolve, 387), 0);
  EXPECT_EQ(host.calls, moduleOnly) << "install mode 1: a module without children";

  // Resets the globals so the second install is not taken as a redefinition.
  TearDown();
  host.Clear();
  ASSERT_EQ(InstallPixInsightModule(0), 0);
  ASSERT_EQ(Module->Length(), 2u);
  EXPECT_EQ((*Module)[0], TheTRVXProcess);
  EXPECT_EQ((*Module)[1], static_cast<MetaObject*>(TheTRVXInterface)) << "not the second child";
  EXPECT_EQ(TheTRVXProcess->DefaultInterface(), TheTRVXInterface);
  ASSERT_EQ(InitializePixInsightModule(&moduleHandle, &RecordingHost::Resolve, 387), 0);
  Calls expected = moduleOnly;
  expected.insert(expected.end() - 1, {"ProcessDefinition/EnterProcessDefinitionContext()",
                                       "ProcessDefinition/ExitProcessDefinitionContext()",
                                       "InterfaceDefinition/EnterInterfaceDefinitionContext()",
                                       "InterfaceDefinition/ExitInterfaceDefinitionContext()"});
  EXPECT_EQ(ModuleCalls(host), expected);
  EXPECT_EQ(host.CallsOf("ProcessDefinition/BeginProcessDefinition").size(), 1u);
  EXPECT_EQ(host.CallsOf("InterfaceDefinition/BeginInterfaceDefinition").size(), 1u);
}

// The second install throws an Error out of the entry point. The first module stays in place, and
// the rejected mode 0 install adds no process to it.
TEST_F(Handshake, SecondInstallationThrowsToTheLoader) {
  ASSERT_EQ(InstallPixInsightModule(1), 0);
  MetaModule* first = Module;
  try {
    InstallPixInsightModule(0);
    ADD_FAILURE() << "a second module object was accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(), "MetaModule: Module redefinition not allowed");
  }
  EXPECT_EQ(Module, first);
  EXPECT_EQ(Module->Length(), 0u) << "no process was created for the rejected module";
}

}  // namespace
}  // namespace px
