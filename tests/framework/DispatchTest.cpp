/*
 * Calls the static routines of ProcessContextDispatcher, ParameterContextDispatcher and
 * ModuleContextDispatcher directly, and checks what they return and what they print to the
 * recording host's console. ProbeInstance lets each test choose what an execution or assignment
 * does. It also records the console and GUI output switches in force while ExecuteGlobal runs. The
 * tests show the dispatchers turn Error and ProcessAborted into a false result and restore the
 * output switches afterwards. They also show FatalError escapes, and that neutral values come back
 * when a default operation throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "framework/MetaBoolean.h"
#include "framework/MetaNumeric.h"
#include "framework/MetaString.h"
#include "framework/MetaTable.h"
#include "framework/ModuleContextDispatcher.h"
#include "framework/ParameterContextDispatcher.h"
#include "framework/ProcessContextDispatcher.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestDescriptors.h"

namespace px {
namespace {

using test::BareProcess;
using test::ModuleScope;
using trvx::test::RecordingHost;
using PD = ProcessContextDispatcher;

// An instance whose executions run a configurable action and remember the
// display switches they saw.
struct ProbeInstance : ProcessImplementation {
  using ProcessImplementation::ProcessImplementation;
  // Run by both ExecuteGlobal and Assign. The default does nothing; tests replace it with a
  // throwing lambda.
  std::function<void()> action = [] {};
  String reason;
  bool accept = false;
  bool sawConsole = false, sawGUI = false;
  bool ExecuteGlobal() override {
    sawConsole = Exception::IsConsoleOutputEnabled();
    sawGUI = Exception::IsGUIOutputEnabled();
    action();
    return true;
  }
  // Hands back whatever reason and verdict the test set, so the copying of the reason can be
  // checked on its own.
  bool CanExecuteGlobal(String& why) const override {
    why = reason;
    return accept;
  }
  void Assign(const ProcessImplementation&) override { action(); }
};

struct ProbeProcess : BareProcess {
  ProcessImplementation* Create() const override { return new ProbeInstance(this); }
  ProcessImplementation* Clone(const ProcessImplementation& p) const override {
    // The clone keeps the process it belongs to, which InstanceRoutinesReachTheObjects checks
    // through Meta().
    return new ProbeInstance(static_cast<const ProbeInstance&>(p));
  }
};

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Bind();
    process = new ProbeProcess;
    instance = static_cast<ProbeInstance*>(process->Create());
  }
  // Resets the switches so each test starts with console output on and GUI output off, whatever
  // the last case left.
  void TearDown() override {
    delete instance;
    Exception::EnableConsoleOutput(true);
    Exception::EnableGUIOutput(false);
  }
  RecordingHost host;
  ModuleScope scope;
  ProbeProcess* process = nullptr;
  ProbeInstance* instance = nullptr;
};

TEST_F(Dispatch, ExecutionForcesConsoleOutputAndRestoresTheSwitches) {
  struct Case {
    const char* what;
    std::function<void()> action;
    api_bool result;
    std::string console;
  };
  // Each outcome runs under all four combinations of starting switches. During execution console
  // output is on and GUI output off, and afterwards the starting values come back. Error prints
  // its message and yields 0; ProcessAborted yields 0 with nothing printed.
  const Case cases[] = {
      {"normal", [] {}, 1, ""},
      {"Error", [] { throw Error("x"); }, 0,
       "\x1b[31m<end><cbr>*** Error: x\x1b[39m\x1b[39m<end><cbr>"},
      {"ProcessAborted", [] { throw ProcessAborted(); }, 0, ""},
  };
  for (const Case& c : cases) {
    for (bool console : {false, true}) {
      for (bool gui : {false, true}) {
        host.Clear();
        Exception::EnableConsoleOutput(console);
        Exception::EnableGUIOutput(gui);
        instance->action = c.action;
        EXPECT_EQ(PD::ExecuteGlobal(instance), c.result) << c.what;
        EXPECT_TRUE(instance->sawConsole) << c.what;
        EXPECT_FALSE(instance->sawGUI) << c.what;
        EXPECT_EQ(Exception::IsConsoleOutputEnabled(), console) << c.what;
        EXPECT_EQ(Exception::IsGUIOutputEnabled(), gui) << c.what;
        EXPECT_EQ(host.console, c.console) << c.what << " console=" << console << " gui=" << gui;
      }
    }
  }
}

TEST_F(Dispatch, FatalErrorLeavesTheExecutionSwitchesSet) {
  Exception::EnableConsoleOutput(false);
  Exception::EnableGUIOutput(true);
  instance->action = [] { throw FatalError("fatal"); };
  // FatalError escapes the dispatcher, and the switches keep the values set for the execution.
  EXPECT_THROW(PD::ExecuteGlobal(instance), FatalError);
  EXPECT_TRUE(Exception::IsConsoleOutputEnabled());
  EXPECT_FALSE(Exception::IsGUIOutputEnabled());
}

TEST_F(Dispatch, ValidationCopiesOnlyARefusalWithAReason) {
  // Eight filler characters make every character the dispatcher writes visible.
  std::u16string buffer(8, u'#');
  instance->accept = true;
  instance->reason = "ignored";
  EXPECT_EQ(PD::CanExecuteGlobal(instance, buffer.data(), 8), 1);
  EXPECT_EQ(buffer, u"########");
  instance->accept = false;
  instance->reason = String();
  EXPECT_EQ(PD::CanExecuteGlobal(instance, buffer.data(), 8), 0);
  EXPECT_EQ(buffer, u"########");
  instance->reason = "abc";
  EXPECT_EQ(PD::CanExecuteGlobal(instance, buffer.data(), 8), 0);
  // Only the reason and its terminator are written; the remaining four characters keep their
  // filler.
  EXPECT_EQ(buffer, std::u16string(u"abc\0####", 8));
}

TEST_F(Dispatch, InstanceRoutinesReachTheObjects) {
  // The clone is a new object, not the instance itself.
  api_handle clone = PD::Clone(instance);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, static_cast<api_handle>(static_cast<ProcessImplementation*>(instance)));
  EXPECT_EQ(static_cast<ProcessImplementation*>(clone)->Meta(), process);
  PD::Destroy(clone);
  // Destroy must accept a null handle.
  PD::Destroy(nullptr);

  int server = 0;
  EXPECT_EQ(PD::SetServerHandle(instance, &server), 1);
  EXPECT_EQ(instance->ServerHandle(), static_cast<api_handle>(&server));

  EXPECT_EQ(PD::Assign(instance, instance), 1);
  instance->action = [] { throw Error("no"); };
  EXPECT_EQ(PD::Assign(instance, instance), 0) << "false after a reported error";
  EXPECT_NE(host.console.find("*** Error: no"), std::string::npos);

  host.Clear();
  // The default Initialize throws; the dispatcher prints the message and returns 0.
  EXPECT_EQ(PD::Initialize(instance), 0);
  EXPECT_NE(host.console.find("Bare: ProcessImplementation::Initialize() must be reimplemented"),
            std::string::npos);
  EXPECT_EQ(PD::DefaultInterface(static_cast<MetaProcess*>(process)), nullptr);
  // Browsing goes through the host's BrowseProcessDocumentation call, with 0 as its second
  // argument.
  EXPECT_EQ(PD::BrowseDocumentation(static_cast<MetaProcess*>(process)), 1);
  EXPECT_EQ(host.CallsOf("Global/BrowseProcessDocumentation"),
            std::vector<std::string>{"Global/BrowseProcessDocumentation(" +
                                     RecordingHost::Text(static_cast<MetaProcess*>(process)) +
                                     ", 0)"});
}

TEST_F(Dispatch, ParameterRoutinesReturnNeutralValuesAfterErrors) {
  host.Clear();
  // Each default parameter operation throws. The dispatcher prints the error and returns null or 0
  // instead, and the loop below finds each operation's name in the console.
  EXPECT_EQ(ParameterContextDispatcher::Lock(instance, nullptr, 0), nullptr);
  EXPECT_EQ(ParameterContextDispatcher::Allocate(3, instance, nullptr, 0), 0);
  EXPECT_EQ(ParameterContextDispatcher::Length(instance, nullptr, 0), 0u);
  EXPECT_EQ(ParameterContextDispatcher::Validate(nullptr, instance, nullptr, 0), 0);
  ParameterContextDispatcher::Unlock(instance, nullptr, 0);
  for (const char* op : {"LockParameter", "AllocateParameter", "ParameterLength",
                         "ValidateParameter", "UnlockParameter"})
    EXPECT_NE(host.console.find(std::string("ProcessImplementation::") + op), std::string::npos)
        << op;
}

TEST_F(Dispatch, AllocationFailureIsReportedAndGivesNull) {
  void* block = ModuleContextDispatcher::Allocate(128);
  EXPECT_NE(block, nullptr);
  ModuleContextDispatcher::Deallocate(block);
  // Half the largest size cannot be allocated. The failure is printed once as Out of memory and
  // gives null, while the 128-byte request printed nothing.
  EXPECT_EQ(ModuleContextDispatcher::Allocate(std::numeric_limits<api_size>::max() / 2), nullptr);
  EXPECT_EQ(host.console, "\x1b[31m<end><cbr>*** Error: Out of memory\x1b[39m\x1b[39m<end><cbr>");
}

}  // namespace
}  // namespace px
