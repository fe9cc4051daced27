// The host's instances and parameter exchange, against the test-side fake
// module: what is called in which order, values in and out, refusals.
#include <gtest/gtest.h>

#include <memory>

#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ProcessCatalog.h"
#include "hostapp/loader/ProcessInstance.h"
#include "hostapp/loader/ProcessServices.h"
#include "hostapp/services/HostErrors.h"
#include "tests/support/hostapp/FakeModule.h"

namespace hostapp {
namespace {

// Each test gets a fresh definition from fake::Define with exactly one process and an emptied call
// log. TearDown withdraws the module from the catalog and then requires that no fake instance is
// still alive, so a test that leaks an instance fails even when its own expectations pass.
class FakeInstances : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = std::make_shared<const ModuleDefinition>(fake::Define());
    // An ASSERT in SetUp stops the test before Process() indexes processes[0] on a module of any
    // other shape.
    ASSERT_EQ(module_->processes.size(), 1u);
    // The log outlives each test, so it is emptied here; otherwise calls from earlier tests would
    // show up in this test's first TakeLog.
    fake::Log().clear();
  }
  void TearDown() override {
    // Withdraw runs for every fixture, including those that never published the module. The
    // live-instance check comes after it, once the test body's ProcessInstance locals have gone
    // out of scope.
    ProcessCatalog::Withdraw(module_.get());
    EXPECT_EQ(fake::LiveInstances(), 0) << "an instance was not destroyed";
  }
  const ProcessDefinition& Process() const { return module_->processes[0]; }
  // Reaches the fake module's own storage behind the opaque handle, so a test can inspect or
  // preset fields directly instead of going through the parameter exchange. It is valid only while
  // that instance lives.
  static fake::Instance& Storage(const ProcessInstance& i) {
    return *static_cast<fake::Instance*>(i.Handle());
  }
  // Swapping hands back every call since the last take and leaves the log empty, so each
  // expectation sees only the calls of the step just before it.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> log;
    log.swap(fake::Log());
    return log;
  }

  // FakeServices publishes this same shared pointer to the catalog.
  std::shared_ptr<const ModuleDefinition> module_;
};

// Creation logs "create" and then "server": the module builds the instance first and receives the
// server handle afterwards. After the move only b owns the module instance, so leaving the scope
// logs exactly one "destroy".
TEST_F(FakeInstances, CreationSetsTheServerHandleAndDestructionFollowsScope) {
  {
    ProcessInstance a = ProcessInstance::Create(Process());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"create", "server"}));
    EXPECT_NE(Storage(a).server, nullptr);
    ProcessInstance b = std::move(a);  // the moved-from instance destroys nothing
    // A null handle here, together with the single "destroy" below and a live count of 1, shows
    // that ownership passed to b.
    EXPECT_EQ(a.Handle(), nullptr);
    EXPECT_EQ(fake::LiveInstances(), 1);
  }
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"destroy"}));
}

// Before any write, every value comes from the module's defaults. These are an empty table,
// "none", true, 2.5, and the read-only "frozen" parameter, which can still be read.
TEST_F(FakeInstances, ANewInstanceReadsTheModulesDefaults) {
  ProcessInstance i = ProcessInstance::Create(Process());
  EXPECT_EQ(std::get<TableValue>(i.Read("items")).size(), 0u);
  EXPECT_EQ(std::get<std::u16string>(i.Read("label")), u"none");
  EXPECT_EQ(std::get<bool>(i.Read("enabled")), true);
  EXPECT_EQ(std::get<bool>(i.Read("frozen")), true);
  EXPECT_EQ(std::get<double>(i.Read("gain")), 2.5);
}

TEST_F(FakeInstances, WritingATableSetsTheRowCountFirstThenFillsEachCell) {
  ProcessInstance i = ProcessInstance::Create(Process());
  TakeLog();
  // Traced through the log, this write first allocates the table at 2 rows. It then sizes and
  // fills each cell in turn: "abc" is allocated at 3 and locked and unlocked, and weight[0] is
  // only locked. Row 1's empty name is allocated at 0 and never locked.
  i.Write("items", TableValue{{u"abc", 1.5}, {u"", 2.0}});
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"allocate items 2", "allocate name[0] 3", "lock name[0]",
                                      "unlock name[0]", "lock weight[0]",
                                      "allocate name[1] 0",  // an empty cell is sized, never locked
                                      "lock weight[1]"}));
  // The ASSERT guards the rows[1] index below.
  ASSERT_EQ(Storage(i).rows.size(), 2u);
  EXPECT_EQ(Storage(i).rows[0].name, u"abc");
  EXPECT_EQ(Storage(i).rows[1].weight, 2.0);
}

TEST_F(FakeInstances, ReadingLearnsEachLengthBeforeLocking) {
  ProcessInstance i = ProcessInstance::Create(Process());
  // The storage is preset directly so that the read path meets an empty string it did not write
  // itself.
  Storage(i).rows = {{u"", 7.0}};
  TakeLog();
  // The fake locks an empty string to a null address; reading must not touch it.
  EXPECT_EQ(std::get<TableValue>(i.Read("items")), (TableValue{{u"", 7.0}}));
  // The host asks for the table length and each string length before locking. The empty name is
  // still locked and unlocked, but with its length known to be 0, nothing is read through the null
  // address.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"length items", "length name[0]", "lock name[0]",
                                                 "unlock name[0]", "lock weight[0]"}));
}

TEST_F(FakeInstances, ValuesRoundTripIncludingNonAsciiAndEmptyStrings) {
  ProcessInstance i = ProcessInstance::Create(Process());
  // The values cover a two-byte é, the € sign, and U+1D11E, which takes a surrogate pair of two
  // UTF-16 units. They also cover an empty cell and 1e300 as an extreme double.
  const TableValue rows = {{u"caf\u00e9 \u20ac", 0.25}, {u"", -1.0}, {u"\U0001D11E", 1e300}};
  i.Write("items", rows);
  i.Write("label", std::u16string(u"\u00e9t\u00e9"));
  i.Write("enabled", false);
  i.Write("gain", 99.5);
  EXPECT_EQ(std::get<TableValue>(i.Read("items")), rows);
  EXPECT_EQ(std::get<std::u16string>(i.Read("label")), u"\u00e9t\u00e9");
  EXPECT_EQ(std::get<bool>(i.Read("enabled")), false);
  EXPECT_EQ(std::get<double>(i.Read("gain")), 99.5);

  // A shorter table replaces every row; an empty string empties the storage.
  i.Write("items", TableValue{{u"x", 3.0}});
  // Writing an empty string and a one-row table after longer values checks that the old contents
  // do not survive.
  i.Write("label", std::u16string());
  EXPECT_EQ(std::get<TableValue>(i.Read("items")), (TableValue{{u"x", 3.0}}));
  EXPECT_EQ(std::get<std::u16string>(i.Read("label")), u"");
}

// Each refused write carries a listing name, the parameter and value to write, and the exact text
// expected from what().
struct WriteRefusal {
  const char* name;
  const char* parameter;
  ParameterValue value;
  const char* message;
};
// Cases print as their names in test listings.
void PrintTo(const WriteRefusal& c, std::ostream* os) { *os << c.name; }


// Deriving from FakeInstances gives every refusal case its own fresh module and the same leak
// check in TearDown.
class FakeWriteRefusals : public FakeInstances,
                          public ::testing::WithParamInterface<WriteRefusal> {};

TEST_P(FakeWriteRefusals, ThrowNamingTheParameter) {
  const WriteRefusal& c = GetParam();
  ProcessInstance i = ProcessInstance::Create(Process());
  // If Write returns normally, FAIL records the case. An exception of any type other than
  // ProcessInstanceError is not caught here, and gtest reports it as uncaught.
  try {
    i.Write(c.parameter, c.value);
    FAIL() << "no error for " << c.name;
  } catch (const ProcessInstanceError& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, FakeWriteRefusals,
    ::testing::Values(
        WriteRefusal{"UnknownParameter", "nope", 1.0, "process 'Fake': no parameter 'nope'"},
        WriteRefusal{"ReadOnly", "frozen", false, "parameter 'frozen' is read-only"},
        WriteRefusal{"WrongKind", "gain", std::u16string(u"1"),
                     "parameter 'gain': a double value is needed (row 0)"},
        WriteRefusal{"TableForScalar", "enabled", TableValue{},
                     "parameter 'enabled': a table value was given for a boolean parameter"},
        WriteRefusal{"OutsideRange", "gain", 100.5,
                     "parameter 'gain': value outside the valid range (row 0)"},
        WriteRefusal{"ModuleValidation", "gain", 13.0,
                     "parameter 'gain': the module refused the value (row 0)"},
        WriteRefusal{"ModuleAllocation", "label", std::u16string(41, u'a'),
                     "parameter 'label': the module refused to allocate 41 (row 0)"},
        WriteRefusal{"DisallowedCharacter", "label", std::u16string(u"abC"),
                     "parameter 'label': character 'C' is not allowed (row 0)"},
        WriteRefusal{"TooManyRows", "items",
                     TableValue{{u"a", 1.0}, {u"b", 1.0}, {u"c", 1.0}, {u"d", 1.0}},
                     "parameter 'items': 4 rows, outside the allowed range"},
        WriteRefusal{"RowWithMissingCell", "items", TableValue{{u"a"}},
                     "parameter 'items': 1 cells in row 0, the table has 2 columns"},
        WriteRefusal{"CellOfWrongKind", "items", TableValue{{1.0, 1.0}},
                     "parameter 'name': a string value is needed (row 0)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The clone gets its own handle and a copy of the values, and a later write to it leaves the
// original unchanged. The clone is destroyed at scope exit too, as TearDown's live count requires.
TEST_F(FakeInstances, CloneCopiesValuesIntoAnIndependentInstance) {
  ProcessInstance a = ProcessInstance::Create(Process());
  a.Write("label", std::u16string(u"first"));
  ProcessInstance b = a.Clone();
  EXPECT_NE(b.Handle(), a.Handle());
  EXPECT_EQ(std::get<std::u16string>(b.Read("label")), u"first");
  b.Write("label", std::u16string(u"second"));
  EXPECT_EQ(std::get<std::u16string>(a.Read("label")), u"first");
}

TEST_F(FakeInstances, GlobalExecutionRunsValidationBeforeExecutionAndAfter) {
  ProcessInstance i = ProcessInstance::Create(Process());
  i.Write("items", TableValue{{u"a", 1.0}});
  TakeLog();
  // Success runs all four module steps in order: validate, before, execute, after.
  EXPECT_EQ(i.ExecuteGlobal().outcome, GlobalExecutionResult::Outcome::Succeeded);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"validate", "before", "execute", "after"}));

  // A false execute result still lets "after" run and gives Failed.
  Storage(i).executeResult = false;
  EXPECT_EQ(i.ExecuteGlobal().outcome, GlobalExecutionResult::Outcome::Failed);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"validate", "before", "execute", "after"}));

  // The flags persist on the storage, so execute would still fail. A false "before", however,
  // stops the run, and neither execute nor after is called, which gives NotStarted.
  Storage(i).beforeResult = false;
  EXPECT_EQ(i.ExecuteGlobal().outcome, GlobalExecutionResult::Outcome::NotStarted);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"validate", "before"}));
}

// A new instance has no rows, so the module's validation refuses and supplies the reason text.
// ExecuteGlobal validates again on its own and stops at the refusal, which is why the log holds
// two "validate" entries and nothing else.
TEST_F(FakeInstances, RefusedValidationBringsTheModulesReasonAndRunsNothing) {
  ProcessInstance i = ProcessInstance::Create(Process());
  TakeLog();
  std::u16string reason;
  EXPECT_FALSE(i.ValidateGlobal(reason));
  EXPECT_EQ(reason, u"Nothing to do: no rows.");
  const GlobalExecutionResult r = i.ExecuteGlobal();
  EXPECT_EQ(r.outcome, GlobalExecutionResult::Outcome::Refused);
  EXPECT_EQ(r.reason, u"Nothing to do: no rows.");
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"validate", "validate"}));
}

// Publishing lets the host's service functions look the process up by its handle. A null terminal
// sink plus recording captures console writes instead of printing them. TearDown undoes these
// steps in reverse order before the base TearDown withdraws the module.
class FakeServices : public FakeInstances {
 protected:
  void SetUp() override {
    FakeInstances::SetUp();
    ProcessCatalog::Publish(module_);
    // SetTerminalSink returns the sink it replaces, and that sink is kept so TearDown can put it
    // back.
    previousSink_ = HostConsole::Instance().SetTerminalSink(nullptr);
    HostConsole::Instance().StartRecording();
  }
  void TearDown() override {
    HostConsole::Instance().StopRecording();
    HostConsole::Instance().SetTerminalSink(previousSink_);
    FakeInstances::TearDown();
  }
  HostConsole::TerminalSink previousSink_;
};

TEST_F(FakeServices, LaunchRunsAModuleInstanceGlobally) {
  auto launch = FAKE_HOST_FN(Global, LaunchProcessInstance);
  ProcessInstance i = ProcessInstance::Create(Process());
  i.Write("items", TableValue{{u"a", 1.0}});
  TakeLog();
  // A successful global launch returns 1 and drives the same four-step sequence as ExecuteGlobal.
  EXPECT_EQ(launch(Process().handle, i.Handle(), API_LAUNCH_GLOBAL, 0), 1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"validate", "before", "execute", "after"}));
}

TEST_F(FakeServices, LaunchShowsTheRefusalAndFailsOtherwise) {
  auto launch = FAKE_HOST_FN(Global, LaunchProcessInstance);
  ProcessInstance i = ProcessInstance::Create(Process());
  ClearHostError();
  // The refusal returns 0 and sets the state error, whose message is the module's reason. It is
  // also written once to the console between the ANSI red and default-foreground escapes.
  EXPECT_EQ(launch(Process().handle, i.Handle(), API_LAUNCH_GLOBAL, 0), 0);
  EXPECT_EQ(LastHostError(), kHostErrorState);
  EXPECT_EQ(HostErrorMessage(kHostErrorState), u"Nothing to do: no rows.");
  const auto writes = HostConsole::Instance().Recorded();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].text, u"\x1b[31mNothing to do: no rows.\x1b[39m");

  // The address of a local int is a handle the catalog never published, so the process lookup
  // fails with an invalid-handle error.
  int stranger = 0;
  EXPECT_EQ(launch(&stranger, i.Handle(), API_LAUNCH_GLOBAL, 0), 0);
  EXPECT_EQ(LastHostError(), kHostErrorInvalidHandle);
  EXPECT_EQ(launch(Process().handle, i.Handle(), API_LAUNCH_CURRENT_VIEW, 0), 0);
  EXPECT_EQ(LastHostError(), kHostErrorState);
  EXPECT_EQ(launch(Process().handle, nullptr, API_LAUNCH_GLOBAL, 0), 0);
  EXPECT_EQ(LastHostError(), kHostErrorInvalidArgument);
}

// A program's handler takes the global launches of its process, in place of
// the platform's sequence; the checks before it and other contexts stay.
TEST_F(FakeServices, AnInstalledHandlerRunsTheGlobalLaunchesOfItsProcess) {
  auto launch = FAKE_HOST_FN(Global, LaunchProcessInstance);
  ProcessInstance i = ProcessInstance::Create(Process());
  std::vector<api_handle> handled;
  bool result = true;
  // The handlers are global state. The destructor removes both of them whenever the test exits, so
  // they cannot reach later tests.
  struct Uninstall {
    std::string id;
    ~Uninstall() {
      InstallGlobalLaunchHandler(id, nullptr);
      InstallGlobalLaunchHandler("Other", nullptr);
    }
  } uninstall{Process().id};
  // The handler registered under another id must never be called, which shows that handlers are
  // chosen by the process id.
  InstallGlobalLaunchHandler("Other", [](const ProcessDefinition&, api_handle) { return false; });
  InstallGlobalLaunchHandler(Process().id, [&](const ProcessDefinition& p, api_handle instance) {
    EXPECT_EQ(&p, &Process());
    handled.push_back(instance);
    return result;
  });
  TakeLog();
  EXPECT_EQ(launch(Process().handle, i.Handle(), API_LAUNCH_GLOBAL, 0), 1);
  result = false;
  EXPECT_EQ(launch(Process().handle, i.Handle(), API_LAUNCH_GLOBAL, 0), 0);
  // A non-global context and a null instance are refused before the handler is consulted, so it
  // records only the two global launches.
  EXPECT_EQ(launch(Process().handle, i.Handle(), API_LAUNCH_CURRENT_VIEW, 0), 0);
  EXPECT_EQ(launch(Process().handle, nullptr, API_LAUNCH_GLOBAL, 0), 0);
  EXPECT_EQ(handled, (std::vector<api_handle>{i.Handle(), i.Handle()}));
  // An empty log means the module's validate, before, execute and after never ran while the
  // handler was installed.
  EXPECT_TRUE(TakeLog().empty()) << "the platform's sequence ran as well";

  // Removing the handler brings back the platform's sequence. The instance gets a row so that the
  // module's validation passes.
  InstallGlobalLaunchHandler(Process().id, nullptr);
  i.Write("items", TableValue{{u"a", 1.0}});
  TakeLog();
  EXPECT_EQ(launch(Process().handle, i.Handle(), API_LAUNCH_GLOBAL, 0), 1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"validate", "before", "execute", "after"}));
  EXPECT_EQ(handled.size(), 2u);
}

TEST_F(FakeServices, CloneProcessInstanceCopiesThroughTheModule) {
  ProcessInstance i = ProcessInstance::Create(Process());
  i.Write("gain", 7.0);
  // The copy is a second module instance with its own handle and the same gain.
  api_handle copy = FAKE_HOST_FN(Process, CloneProcessInstance)(nullptr, i.Handle(), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, i.Handle());
  EXPECT_EQ(static_cast<fake::Instance*>(copy)->gain, 7.0);
  // Releasing the copy as a host object destroys it through the module.
  int live = fake::LiveInstances();
  // Releasing the copy as a host object lowers the live count by exactly one, and the original is
  // left for TearDown's check.
  FAKE_HOST_FN(Global, DestroyObject)(copy);
  EXPECT_EQ(fake::LiveInstances(), live - 1);
}

TEST_F(FakeServices, DocumentationIsNotAvailable) {
  ClearHostError();
  // Browsing documentation returns 0 and reports a state error, not an invalid handle.
  EXPECT_EQ(FAKE_HOST_FN(Global, BrowseProcessDocumentation)(Process().handle, 0), 0);
  EXPECT_EQ(LastHostError(), kHostErrorState);
}

}  // namespace
}  // namespace hostapp
