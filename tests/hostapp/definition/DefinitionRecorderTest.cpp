// The host's checks of definition calls, and what it records, through the
// host functions a module calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hostapp/definition/DefinitionServices.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/Resolver.h"
#include "hostapp/services/ServiceRegistry.h"
#include "tests/support/hostapp/FakeModule.h"

namespace hostapp {
namespace {

// Their addresses serve as the handles passed to the Begin calls. The test on columns compares a
// recorded handle with `&s_column`.
int s_process, s_parameter, s_column;
// A non-null routine for the module-level setters.
void ModuleRoutine() {}
// Stubs with the signatures of parameter routines. The cases only need them to be non-null;
// Allocate reports success.
void* Lock(api_handle, api_handle, api_size) { return nullptr; }
api_bool Allocate(api_size, api_handle, api_handle, api_size) { return 1; }
api_size Length(api_handle, api_handle, api_size) { return 0; }

// "ModuleDefinition/..." and "ProcessDefinition/..." called as a module calls
// them; true when accepted.
#define MD(Function, ...) (FAKE_HOST_FN(ModuleDefinition, Function)(__VA_ARGS__) != 0)
#define PD(Function, ...) (FAKE_HOST_FN(ProcessDefinition, Function)(__VA_ARGS__) != 0)

using Step = std::function<bool()>;

// EnterBoth stops early: the process context is entered only if the module context was accepted.
bool EnterModule() { return MD(EnterModuleDefinitionContext); }
bool EnterProcessContext() { return PD(EnterProcessDefinitionContext); }
bool EnterBoth() { return EnterModule() && EnterProcessContext(); }

// Opens a module, a process context and process "P".
bool OpenProcess() { return EnterBoth() && PD(BeginProcessDefinition, &s_process, "P"); }
// Opens process "P" and, inside it, parameter "p" of the given type code. It returns false if any
// step is refused.
bool OpenParameter(int32_t type) {
  return OpenProcess() && PD(BeginParameterDefinition, &s_parameter, "p", type);
}

// Every test starts from an empty record and leaves one.
class Definitions : public ::testing::Test {
 protected:
  // Setups such as EnterModule must succeed at the start of every test, so the contexts a previous
  // test left open must not carry over.
  void SetUp() override { ResetRecordedDefinitions(); }
  void TearDown() override { ResetRecordedDefinitions(); }
};

// `code` is the host error that the refused call must leave behind.
struct RefusalCase {
  const char* name;
  Step setup;  // must succeed
  Step call;   // must be refused
  uint32_t code;
};
// Cases print as their names in test listings.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }


class DefinitionRefusals : public Definitions, public ::testing::WithParamInterface<RefusalCase> {};

// ClearHostError makes LastHostError reflect only the refused call. The refused call must still
// add exactly one entry to the record, marked as not accepted, and its code must have a non-empty
// message.
TEST_P(DefinitionRefusals, RefusedWithHostErrorAndRecorded) {
  const RefusalCase& c = GetParam();
  ASSERT_TRUE(c.setup()) << "setup of " << c.name;
  const size_t callsBefore = RecordedDefinitions().calls.size();
  ClearHostError();
  EXPECT_FALSE(c.call());
  EXPECT_EQ(LastHostError(), c.code);
  EXPECT_FALSE(HostErrorMessage(c.code).empty());
  const ModuleDefinition after = RecordedDefinitions();
  ASSERT_EQ(after.calls.size(), callsBefore + 1);
  EXPECT_FALSE(after.calls.back().accepted);
}

// Short names for the two expected codes. kState marks a call made in the wrong context or order;
// kArg marks a bad value such as a null pointer, a non-identifier id, type 99, an inverted range
// or a duplicate process id.
const auto kState = kHostErrorState;
const auto kArg = kHostErrorInvalidArgument;
// A setup that makes no call, for refusals that need no open context.
Step Nothing = [] { return true; };

// The last argument names each instantiated test after its case, which must therefore be a valid
// gtest name.
INSTANTIATE_TEST_SUITE_P(
    Contexts, DefinitionRefusals,
    ::testing::Values(
        RefusalCase{"BeginProcessOutsideContext", EnterModule,
                    [] { return PD(BeginProcessDefinition, &s_process, "P"); }, kState},
        RefusalCase{"ProcessContextTwice", EnterProcessContext, EnterProcessContext, kState},
        RefusalCase{"ModuleContextTwice", EnterModule, EnterModule, kState},
        RefusalCase{"ModuleRoutineOutsideModule", Nothing,
                    [] { return MD(SetModuleOnLoadRoutine, &ModuleRoutine); }, kState},
        RefusalCase{"ModuleRoutineInsideProcessContext", EnterBoth,
                    [] { return MD(SetModuleOnUnloadRoutine, &ModuleRoutine); }, kState},
        RefusalCase{"NullModuleRoutine", EnterModule,
                    [] { return MD(SetModuleOnLoadRoutine, nullptr); }, kArg},
        RefusalCase{"ExitModuleWithProcessContextOpen", EnterBoth,
                    [] { return MD(ExitModuleDefinitionContext); }, kState},
        RefusalCase{"ExitProcessContextWithProcessOpen", OpenProcess,
                    [] { return PD(ExitProcessDefinitionContext); }, kState},
        RefusalCase{"SecondProcessWhileOneIsOpen", OpenProcess,
                    [] { return PD(BeginProcessDefinition, &s_column, "Q"); }, kState},
        RefusalCase{"ProcessIdNotAnIdentifier", EnterProcessContext,
                    [] { return PD(BeginProcessDefinition, &s_process, "1st"); }, kArg},
        RefusalCase{"NullProcessHandle", EnterProcessContext,
                    [] { return PD(BeginProcessDefinition, nullptr, "P"); }, kArg},
        RefusalCase{"ProcessDefinedTwice", [] { return OpenProcess() && PD(EndProcessDefinition); },
                    [] { return PD(BeginProcessDefinition, &s_column, "P"); }, kArg},
        RefusalCase{"ProcessSetterWithoutProcess", EnterProcessContext,
                    [] { return PD(SetProcessVersion, 1); }, kState},
        RefusalCase{"ProcessSetterInsideParameter",
                    [] { return OpenParameter(API_PARTYPE_BOOLEAN); },
                    [] { return PD(SetProcessCategory, "C"); }, kState},
        RefusalCase{"NullProcessRoutine", OpenProcess,
                    [] { return PD(SetProcessCreationRoutine, nullptr); }, kArg},
        RefusalCase{"ParameterWithoutProcess", EnterProcessContext,
                    [] {
                      return PD(BeginParameterDefinition, &s_parameter, "p", API_PARTYPE_DOUBLE);
                    },
                    kState},
        RefusalCase{"UnsupportedParameterType", OpenProcess,
                    [] { return PD(BeginParameterDefinition, &s_parameter, "p", 99); }, kArg},
        RefusalCase{"ParameterIdWithSpace", OpenProcess,
                    [] {
                      // "a b" contains a space, so it is not an identifier and the call is refused
                      // as a bad argument.
                      return PD(BeginParameterDefinition, &s_parameter, "a b", API_PARTYPE_DOUBLE);
                    },
                    kArg},
        RefusalCase{"ColumnOutsideTable", [] { return OpenParameter(API_PARTYPE_STRING); },
                    [] {
                      return PD(BeginTableColumnDefinition, &s_column, "c", API_PARTYPE_STRING);
                    },
                    kState},
        RefusalCase{"TableColumnOfTables", [] { return OpenParameter(API_PARTYPE_TABLE); },
                    [] {
                      // A column may not itself be a table, which is a bad argument. Compare
                      // ColumnOutsideTable, where the same call on a string parameter is a state
                      // error.
                      return PD(BeginTableColumnDefinition, &s_column, "c", API_PARTYPE_TABLE);
                    },
                    kArg},
        RefusalCase{"EndParameterWithColumnOpen",
                    [] {
                      // The column is still open, so its table cannot be ended yet.
                      return OpenParameter(API_PARTYPE_TABLE) &&
                             PD(BeginTableColumnDefinition, &s_column, "c", API_PARTYPE_STRING);
                    },
                    [] { return PD(EndParameterDefinition); }, kState},
        RefusalCase{"EndParameterWithoutLockRoutine",
                    [] { return OpenParameter(API_PARTYPE_DOUBLE); },
                    [] { return PD(EndParameterDefinition); }, kState},
        RefusalCase{"StringWithoutAllocationRoutine",
                    [] {
                      // A string parameter with lock and length routines but no allocation routine
                      // is accepted while open, and refused only at EndParameterDefinition.
                      return OpenParameter(API_PARTYPE_STRING) &&
                             PD(SetParameterLockRoutine, &Lock) &&
                             PD(SetParameterLengthQueryRoutine, &Length);
                    },
                    [] { return PD(EndParameterDefinition); }, kState},
        RefusalCase{"TableWithoutColumns",
                    [] {
                      // Every routine is set, yet a table with no columns is still refused at its
                      // end.
                      return OpenParameter(API_PARTYPE_TABLE) &&
                             PD(SetParameterLockRoutine, &Lock) &&
                             PD(SetParameterAllocationRoutine, &Allocate) &&
                             PD(SetParameterLengthQueryRoutine, &Length);
                    },
                    [] { return PD(EndParameterDefinition); }, kState},
        RefusalCase{"AllocationRoutineForBoolean",
                    [] { return OpenParameter(API_PARTYPE_BOOLEAN); },
                    [] { return PD(SetParameterAllocationRoutine, &Allocate); }, kState},
        RefusalCase{"NumericDefaultForBoolean",
                    [] { return OpenParameter(API_PARTYPE_BOOLEAN); },
                    [] { return PD(SetDefaultNumericValue, 1.0); }, kState},
        RefusalCase{"StringDefaultForDouble",
                    [] { return OpenParameter(API_PARTYPE_DOUBLE); },
                    [] { return PD(SetDefaultStringValue, u"x"); }, kState},
        RefusalCase{"RowLimitsForString", [] { return OpenParameter(API_PARTYPE_STRING); },
                    [] { return PD(SetTableRowLimits, 0, 2); }, kState},
        RefusalCase{"InvertedNumericRange",
                    [] { return OpenParameter(API_PARTYPE_DOUBLE); },
                    [] { return PD(SetValidNumericRange, 2.0, 1.0); }, kArg},
        RefusalCase{"InvertedVersionRange",
                    [] { return OpenParameter(API_PARTYPE_DOUBLE); },
                    [] { return PD(SetParameterProcessVersionRange, 5, 3); }, kArg},
        RefusalCase{"ParameterSetterWithoutParameter", OpenProcess,
                    [] { return PD(SetParameterReadOnly, 1); }, kState},
        RefusalCase{"EndProcessWithParameterOpen",
                    [] { return OpenParameter(API_PARTYPE_BOOLEAN); },
                    [] { return PD(EndProcessDefinition); }, kState}),
    [](const auto& info) { return std::string(info.param.name); });

// The Begin with type 99 is refused and opens nothing, so the parameter setter after it finds no
// parameter open and is refused as well. The process stays open, records no parameter, and can
// still be ended.
TEST_F(Definitions, RefusedCallsChangeNothing) {
  ASSERT_TRUE(OpenProcess());
  EXPECT_FALSE(PD(BeginParameterDefinition, &s_parameter, "p", 99));
  // Nothing is open: the refused Begin opened nothing.
  EXPECT_FALSE(PD(SetParameterRequired, 1));
  const ModuleDefinition r = RecordedDefinitions();
  ASSERT_EQ(r.processes.size(), 1u);
  EXPECT_TRUE(r.processes[0].parameters.empty());
  EXPECT_TRUE(PD(EndProcessDefinition));
}

// While the column is open, setters go to it: readOnly and the default string end up on the column
// and not on the table. The column, like a string parameter, needs its lock, allocation and length
// routines before it can end. Once it has ended, SetTableRowLimits applies to the table, giving
// limits 1 and 9.
TEST_F(Definitions, SettersApplyToTheOpenColumnThenToItsTable) {
  ASSERT_TRUE(OpenParameter(API_PARTYPE_TABLE));
  ASSERT_TRUE(
      PD(BeginTableColumnDefinition, &s_column, "c", API_PARTYPE_STRING));
  ASSERT_TRUE(PD(SetParameterReadOnly, 1));
  ASSERT_TRUE(PD(SetDefaultStringValue, u"dflt"));
  // No lock routine yet: refused, the column stays open.
  EXPECT_FALSE(PD(EndTableColumnDefinition));
  ASSERT_TRUE(PD(SetParameterLockRoutine, &Lock));
  ASSERT_TRUE(PD(SetParameterAllocationRoutine, &Allocate));
  ASSERT_TRUE(PD(SetParameterLengthQueryRoutine, &Length));
  ASSERT_TRUE(PD(EndTableColumnDefinition));
  // The column has ended, so this setter goes to the table itself.
  ASSERT_TRUE(PD(SetTableRowLimits, 1, 9));

  const ModuleDefinition r = RecordedDefinitions();
  const ParameterDefinition& table = r.processes[0].parameters[0];
  EXPECT_FALSE(table.readOnly);
  ASSERT_EQ(table.tableRowLimits, std::make_pair(api_size(1), api_size(9)));
  ASSERT_EQ(table.columns.size(), 1u);
  EXPECT_EQ(table.columns[0].handle, &s_column);
  EXPECT_TRUE(table.columns[0].readOnly);
  EXPECT_EQ(table.columns[0].defaultString, std::u16string(u"dflt"));
}

// Entering the module context again starts a fresh record. Defining "P" a second time is therefore
// not refused as a duplicate: the record holds one process, and its first call is the new Enter.
TEST_F(Definitions, ModuleContextStartsAFreshRecord) {
  ASSERT_TRUE(OpenProcess());
  ASSERT_TRUE(PD(EndProcessDefinition) &&
              PD(ExitProcessDefinitionContext) &&
              MD(ExitModuleDefinitionContext));
  ASSERT_EQ(RecordedDefinitions().processes.size(), 1u);
  // A module defining itself again (another library) does not collide with "P".
  ASSERT_TRUE(OpenProcess());
  const ModuleDefinition r = RecordedDefinitions();
  EXPECT_EQ(r.processes.size(), 1u);
  EXPECT_EQ(r.calls.front().function, "ModuleDefinition/EnterModuleDefinitionContext");
}

// Takes every declared name in the two definition groups, plus three named functions, and reports
// each one that ResolveHostFunction cannot find. `rfind(prefix, 0) == 0` tests for a prefix.
TEST(DefinitionServices, EveryDefinitionFunctionTheModuleBindsIsImplemented) {
  std::vector<std::string> missing;
  for (const std::string& name : DeclaredHostFunctionNames()) {
    const bool ours =
        name.rfind("ModuleDefinition/", 0) == 0 || name.rfind("ProcessDefinition/", 0) == 0 ||
        name == "Process/CloneProcessInstance" || name == "Global/LaunchProcessInstance" ||
        name == "Global/BrowseProcessDocumentation";
    if (ours && ResolveHostFunction(name.c_str()) == nullptr) missing.push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

}  // namespace
}  // namespace hostapp
