// The host's side of "InterfaceDefinition/...": where the calls are accepted,
// what it records of an interface, each routine setter's own slot, and how
// `describe` shows an interface.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/definition/DefinitionServices.h"
#include "hostapp/loader/ModuleDescription.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/ServiceRegistry.h"
#include "tests/support/hostapp/FakeModule.h"

namespace hostapp {
namespace {

// Only the addresses of these two ints are used, as the handles given to BeginInterfaceDefinition;
// the property test checks that the recorded handle is &s_iface.
int s_iface, s_process;

// Calls the fake host function of the named group and turns its api_bool result into a bool by
// comparing it with zero, so that calls chain with && and stop at the first one refused.
#define ID(Function, ...) (FAKE_HOST_FN(InterfaceDefinition, Function)(__VA_ARGS__) != 0)
#define MD(Function, ...) (FAKE_HOST_FN(ModuleDefinition, Function)(__VA_ARGS__) != 0)
#define PD(Function, ...) (FAKE_HOST_FN(ProcessDefinition, Function)(__VA_ARGS__) != 0)

// Routines whose addresses are handed to the routine setters; the tests compare only the stored
// pointers and never call them.
api_bool Initialize(api_handle, api_handle) { return 1; }
api_bool Launch(api_handle, api_handle, api_handle, api_bool*, uint32_t*) { return 1; }
void Apply(api_handle) {}

// Leaves the host with an interface "Panel" open under handle &s_iface; if entering the context
// fails, && skips the begin and the result is false.
bool OpenInterface() {
  return ID(EnterInterfaceDefinitionContext) && ID(BeginInterfaceDefinition, &s_iface, "Panel");
}
// Adds the initialization and launch routines to the open interface, which is enough for
// EndInterfaceDefinition to be accepted; the "end without launch routine" case shows End is
// refused with a state error when only OpenInterface has run.
bool Launchable() {
  return OpenInterface() && ID(SetInterfaceInitializationRoutine, &Initialize) &&
         ID(SetInterfaceLaunchRoutine, &Launch);
}

// The recorded definitions and the open contexts live in host state shared by all tests, so they
// are cleared before and after each test to keep one test's calls out of the next.
class InterfaceDefinitions : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecordedDefinitions(); }
  void TearDown() override { ResetRecordedDefinitions(); }
};

// Each case brings the host into a state with setup, which must succeed, then makes one call that
// must be refused with the given error code and still appear once in the record, marked as not
// accepted.
TEST_F(InterfaceDefinitions, CallsOutOfPlaceAreRefusedAndRecorded) {
  using Step = std::function<bool()>;
  const Step nothing = [] { return true; };
  const Step enter = [] { return ID(EnterInterfaceDefinitionContext); };
  // what labels failures, setup and call are the two steps of a case, and code is the value
  // LastHostError must report after the call.
  const struct {
    const char* what;
    Step setup, call;
    uint32_t code;
  } cases[] = {
      {"begin outside the context", nothing,
       [] { return ID(BeginInterfaceDefinition, &s_iface, "Panel"); }, kHostErrorState},
      {"context twice", enter, enter, kHostErrorState},
      {"inside the process context",
       [] { return MD(EnterModuleDefinitionContext) && PD(EnterProcessDefinitionContext); }, enter,
       kHostErrorState},
      {"process context inside it", enter, [] { return PD(EnterProcessDefinitionContext); },
       kHostErrorState},
      {"module exit with it open",
       [] { return MD(EnterModuleDefinitionContext) && ID(EnterInterfaceDefinitionContext); },
       [] { return MD(ExitModuleDefinitionContext); }, kHostErrorState},
      {"null handle", enter, [] { return ID(BeginInterfaceDefinition, nullptr, "Panel"); },
       kHostErrorInvalidArgument},
      {"identifier", enter, [] { return ID(BeginInterfaceDefinition, &s_iface, "a b"); },
       kHostErrorInvalidArgument},
      {"second while open", OpenInterface,
       [] { return ID(BeginInterfaceDefinition, &s_process, "Other"); }, kHostErrorState},
      {"defined twice",
       [] { return Launchable() && ID(EndInterfaceDefinition); },
       [] { return ID(BeginInterfaceDefinition, &s_process, "Panel"); }, kHostErrorInvalidArgument},
      {"setter without an interface", enter, [] { return ID(SetInterfaceVersion, 256u); },
       kHostErrorState},
      {"routine without an interface", enter,
       [] { return ID(SetInterfaceApplyRoutine, &Apply); }, kHostErrorState},
      {"null routine", OpenInterface, [] { return ID(SetInterfaceApplyRoutine, nullptr); },
       kHostErrorInvalidArgument},
      {"reserved feature flags", OpenInterface, [] { return ID(SetInterfaceFeatures, 5u, 1u); },
       kHostErrorInvalidArgument},
      {"end without launch routine", OpenInterface, [] { return ID(EndInterfaceDefinition); },
       kHostErrorState},
      {"exit with an interface open", OpenInterface,
       [] { return ID(ExitInterfaceDefinitionContext); }, kHostErrorState},
  };
  for (const auto& c : cases) {
    // Each setup assumes a fresh host; without this reset, a context entered by the previous case
    // would still be open and change which error the call gets.
    ResetRecordedDefinitions();
    ASSERT_TRUE(c.setup()) << c.what;
    // The count is taken after setup, so the check below isolates the refused call: exactly one
    // more entry than setup left.
    const size_t before = RecordedDefinitions().calls.size();
    // Clears any code left by setup, so the comparison sees the error set by the call itself.
    ClearHostError();
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(LastHostError(), c.code) << c.what;
    const ModuleDefinition after = RecordedDefinitions();
    // A refused call is still appended to the record, which is what lets describe later show it as
    // refused.
    ASSERT_EQ(after.calls.size(), before + 1) << c.what;
    EXPECT_FALSE(after.calls.back().accepted) << c.what;
  }
}

TEST_F(InterfaceDefinitions, AfterTheModulesProcessesItIsRecordedWithItsProperties) {
  // A nullptr-terminated list of strings passed as the icon image; the test checks only that an
  // image was recorded, not its contents.
  const char* xpm[] = {"1 1 1 1", nullptr};
  ASSERT_TRUE(MD(EnterModuleDefinitionContext));
  // A process context is entered and left first, so the interface is defined after the module's
  // processes, as in a real module.
  ASSERT_TRUE(PD(EnterProcessDefinitionContext) && PD(ExitProcessDefinitionContext));
  ASSERT_TRUE(Launchable());
  // Still true here because the module context is open even though no interface is open yet.
  EXPECT_TRUE(DefinitionContextOpen());
  ASSERT_TRUE(ID(SetInterfaceVersion, 0x102u) && ID(SetInterfaceAliasIdentifiers, "Old") &&
              ID(SetInterfaceDescription, u"<p>d</p>") && ID(SetInterfaceIconImage, xpm) &&
              ID(SetInterfaceIconSVGFile, u"@module_icons_dir/P.svg") &&
              ID(SetInterfaceFeatures, 0x885u, 0u) && ID(SetInterfaceResetRoutine, &Apply));
  ASSERT_TRUE(ID(EndInterfaceDefinition) && ID(ExitInterfaceDefinitionContext));
  ASSERT_TRUE(MD(ExitModuleDefinitionContext));
  // False once the module context is exited, so no further definition calls are expected.
  EXPECT_FALSE(DefinitionContextOpen());

  const ModuleDefinition m = TakeRecordedDefinitions();
  ASSERT_EQ(m.interfaces.size(), 1u);
  const InterfaceDefinition* i = m.FindInterface("Panel");
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->handle, &s_iface);
  EXPECT_EQ(i->version, 0x102u);
  EXPECT_EQ(i->aliases, "Old");
  EXPECT_EQ(i->description, u"<p>d</p>");
  EXPECT_TRUE(i->hasIconImage);
  EXPECT_EQ(i->iconSVGFile, u"@module_icons_dir/P.svg");
  // Features with 0 as the second argument are accepted and stored; the "reserved feature flags"
  // case shows the pair (5, 1) is refused.
  EXPECT_EQ(i->features, 0x885u);
  EXPECT_EQ(i->routines.initialization, &Initialize);
  EXPECT_EQ(i->routines.launch, &Launch);
  EXPECT_EQ(i->routines.reset, &Apply);
  // routines.order keeps the routine setters in call order, beside the slots they filled.
  EXPECT_EQ(i->routines.order,
            (std::vector<std::string>{"SetInterfaceInitializationRoutine",
                                      "SetInterfaceLaunchRoutine", "SetInterfaceResetRoutine"}));
  // An identifier that was never begun gives nullptr; "Other" only appears in refused calls.
  EXPECT_EQ(m.FindInterface("Other"), nullptr);
}

// Every routine setter fills its own slot and no other.
struct Slot {
  const char* setter;
  api_bool (*set)(void* routine);
  void* (*read)(const InterfaceRoutines& routines);
};

// Extracts the parameter type A from a one-argument setter type api_bool(*)(A), that is the
// routine's own function pointer type, so the void* marker can be cast back to it before the call.
template <class Fn>
struct RoutineOf;
template <class A>
struct RoutineOf<api_bool (*)(A)> {
  using Type = A;
};

// Builds the setter's name by stringizing Name, finds its routine type through the setter's
// HostAPI_..._fn typedef, and reads member from InterfaceRoutines as void* so every slot can be
// compared with the same marker.
#define SLOT(Name, member)                                                                         \
  Slot{"SetInterface" #Name "Routine",                                                             \
       [](void* routine) {                                                                         \
         using Fn = HostAPI_InterfaceDefinition_SetInterface##Name##Routine_fn;                    \
         return FAKE_HOST_FN(InterfaceDefinition, SetInterface##Name##Routine)(                    \
             reinterpret_cast<RoutineOf<Fn>::Type>(routine));                                      \
       },                                                                                          \
       [](const InterfaceRoutines& r) { return reinterpret_cast<void*>(r.member); }}

// The list must cover every routine setter the host declares; the count check in
// EachRoutineSetterFillsItsOwnSlot fails when a setter is missing here.
const Slot kSlots[] = {
    SLOT(ApplyGlobal, applyGlobal),
    SLOT(Apply, apply),
    SLOT(BrowseDocumentation, browseDocumentation),
    SLOT(Cancel, cancel),
    SLOT(EditPreferences, editPreferences),
    SLOT(Execute, execute),
    SLOT(Initialization, initialization),
    SLOT(Launch, launch),
    SLOT(ProcessImport, processImport),
    SLOT(ProcessInstantiation, processInstantiation),
    SLOT(ProcessTestInstantiation, processTestInstantiation),
    SLOT(ProcessValidation, processValidation),
    SLOT(RealTimeCancel, realTimeCancel),
    SLOT(RealTimeGenerationFlags, realTimeGenerationFlags),
    SLOT(RealTimeGeneration, realTimeGeneration),
    SLOT(RealTimePreviewUpdated, realTimePreviewUpdated),
    SLOT(RealTimeUpdateQuery, realTimeUpdateQuery),
    SLOT(Reset, reset),
    SLOT(TrackViewUpdated, trackViewUpdated),
};

// Its address is a distinctive non-null value to put in each slot; it is never called.
void Marker() {}

TEST_F(InterfaceDefinitions, EachRoutineSetterFillsItsOwnSlot) {
  size_t declared = 0;
  // Counts declared host functions named "InterfaceDefinition/SetInterface...Routine", which must
  // equal the rows of kSlots.
  for (const std::string& name : DeclaredHostFunctionNames())
    if (name.starts_with("InterfaceDefinition/SetInterface") && name.ends_with("Routine"))
      ++declared;
  EXPECT_EQ(std::size(kSlots), declared) << "a routine setter of the host API is not listed";
  void* const marker = reinterpret_cast<void*>(&Marker);
  for (const Slot& slot : kSlots) {
    // Each setter starts from an interface with every slot empty, so a value seen in another slot
    // can only come from this setter.
    ResetRecordedDefinitions();
    ASSERT_TRUE(OpenInterface());
    ASSERT_NE(slot.set(marker), 0) << slot.setter;
    const ModuleDefinition m = RecordedDefinitions();
    // Compares rows by address: only the row whose setter was called may hold the marker, and
    // every other slot must still be nullptr.
    for (const Slot& other : kSlots)
      EXPECT_EQ(other.read(m.interfaces.at(0).routines), &other == &slot ? marker : nullptr)
          << slot.setter << " and the slot of " << other.setter;
  }
}

TEST_F(InterfaceDefinitions, DescribeShowsTheCallsInTheirOrderWithTheRoutines) {
  ASSERT_TRUE(MD(EnterModuleDefinitionContext));
  ASSERT_TRUE(Launchable());
  // The refused features call is recorded, so describe lists it with "(refused)" in its place
  // between the accepted calls.
  ASSERT_FALSE(ID(SetInterfaceFeatures, 1u, 2u));  // refused, still shown
  ASSERT_TRUE(ID(SetInterfaceFeatures, 0x885u, 0u) && ID(EndInterfaceDefinition) &&
              ID(ExitInterfaceDefinitionContext) && MD(ExitModuleDefinitionContext));
  std::ostringstream out;
  // An empty identification and empty third argument; only the interface section at the end of the
  // text is checked.
  DescribeModule(ModuleIdentification{}, TakeRecordedDefinitions(), "", out);
  const std::string text = out.str();
  // 0x885 is 8*256 + 8*16 + 5 = 2181, shown in decimal then hex; the routines line lists only the
  // two slots that were set, and routine setters are shown without arguments while Begin, End and
  // SetInterfaceFeatures show theirs.
  const std::string expected =
      "\nInterface Panel\n"
      "  features:           2181 (0x885)\n"
      "  routines:           Initialization, Launch\n"
      "  definition calls:\n"
      "    EnterInterfaceDefinitionContext\n"
      "    BeginInterfaceDefinition Panel\n"
      "    SetInterfaceInitializationRoutine\n"
      "    SetInterfaceLaunchRoutine\n"
      "    SetInterfaceFeatures 1 2  (refused)\n"
      "    SetInterfaceFeatures 2181 0\n"
      "    EndInterfaceDefinition Panel\n"
      "    ExitInterfaceDefinitionContext\n";
  // The module and process sections come first, so only the tail is compared; the size assertion
  // keeps substr from throwing when the text is shorter than expected.
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << text;
}

}  // namespace
}  // namespace hostapp
