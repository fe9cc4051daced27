/*
 * Checks the TRVXnml process definition: its place in the module, its parameter tree and identity,
 * the exact sequence of host definition calls made by PerformAPIDefinitions, the routine addresses
 * it registers, and creating and cloning instances. The fixture's RecordingHost keeps each
 * definition call as text in host.calls, each registered routine address in host.routines, and
 * console output in host.console. H renders a parameter the way the recorder prints it, so the
 * expected call lines can be built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ParameterContextDispatcher.h"
#include "framework/ProcessContextDispatcher.h"
#include "process/TRVXInstance.h"
#include "tests/support/TRVXFixture.h"

namespace px {
namespace {

using test::TRVXFixture;
using trvx::test::RecordingHost;
using Calls = std::vector<std::string>;

// Takes process, host and Module from TRVXFixture and adds nothing.
class TRVXProcessDefinition : public TRVXFixture {};

std::string H(const MetaParameter* p) { return RecordingHost::Text(p); }

// The process holds six parameters in declaration order, and the table holds two columns.
TEST_F(TRVXProcessDefinition, TreeAndIdentity) {
  ASSERT_EQ(Module->Length(), 1u) << "the process only; the interface comes later";
  EXPECT_EQ((*Module)[0], TheTRVXProcess);
  EXPECT_EQ(TheTRVXProcess, process);
  ASSERT_EQ(process->Length(), 6u);
  const MetaParameter* expected[] = {TheTRVXTargetItemsParameter, TheTRVXOutputDirectoryParameter,
                                     TheTRVXOverwriteExistingFilesParameter,
                                     TheTRVXUseWeightPostfixParameter,
                                     TheTRVXUsePSFScaleSNRParameter, TheTRVXVersionParameter};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(process->Parameter(i), expected[i]) << i;
  ASSERT_EQ(TheTRVXTargetItemsParameter->Length(), 2u);
  EXPECT_EQ(TheTRVXTargetItemsParameter->Column(0), TheTRVXTargetFullPathParameter);
  EXPECT_EQ(TheTRVXTargetItemsParameter->Column(1), TheTRVXOutputXnmlPathParameter);

  EXPECT_EQ(process->Id(), "TRVXnml");
  // 0x105 is 261, the number that appears as SetProcessVersion(261) in the call sequence.
  EXPECT_EQ(process->Version(), 0x105u);
  // No interface is defined yet, and the result is the same whether asked directly or through the
  // dispatcher.
  EXPECT_EQ(process->DefaultInterface(), nullptr);
  EXPECT_EQ(ProcessContextDispatcher::DefaultInterface(static_cast<MetaProcess*>(process)), nullptr);
  EXPECT_FALSE(process->CanProcessImages());
  EXPECT_TRUE(process->CanProcessViews());
  EXPECT_TRUE(TheTRVXUsePSFScaleSNRParameter->IsReadOnly());
  EXPECT_TRUE(TheTRVXVersionParameter->IsReadOnly());
  EXPECT_FALSE(TheTRVXUseWeightPostfixParameter->IsReadOnly());
}

// The whole recorded list is compared, so any added, dropped or reordered call fails. The order
// is: context and process header, one SetProcess...Routine call per routine in the listed order,
// then each parameter with its columns.
TEST_F(TRVXProcessDefinition, WholeDefinitionCallSequence) {
  // Empties the record first, so only calls from this definition are compared.
  host.Clear();
  process->PerformAPIDefinitions();
  const std::string P = "ProcessDefinition/";
  Calls expected = {
      P + "EnterProcessDefinitionContext()",
      P + "BeginProcessDefinition(" + RecordingHost::Text(static_cast<MetaProcess*>(process)) +
          ", \"TRVXnml\")",
      P + "SetProcessCategory(\"ImageCalibration\")",
      P + "SetProcessVersion(261)",
      P + "SetProcessDescription(\"<html>Convert TRV 'xnml_*.xisf' images into Local "
          "Normalization '.xnml' files.</html>\")",
      P + "SetProcessIconSVGFile(\"@module_icons_dir/TRVXnml.svg\")",
  };
  // Every routine appears as "fn" in the text; the actual addresses are checked in
  // RegisteredRoutinesAreTheDispatchers.
  for (const char* routine :
       {"ClassInitialization", "Creation", "Destruction", "Clonation", "TestClonation", "SetServerHandle",
        "Assignment", "BrowseDocumentation", "ExecutionPreferences", "ExecutionValidation",
        "MaskValidation", "HistoryUpdateValidation", "UndoMode", "PreExecution", "Execution",
        "PostExecution", "GlobalExecutionValidation", "PreGlobalExecution", "GlobalExecution",
        "PostGlobalExecution", "DefaultInterfaceSelection", "InterfaceSelection",
        "InterfaceValidation", "PreReading", "PostReading", "PreWriting", "PostWriting"})
    expected.push_back(P + "SetProcess" + routine + "Routine(fn)");

  // Each parameter or column opens with its id and a type number (14 for the table, 13 for
  // strings, 11 for the flags, 10 for the version). Then come version range 0,0, not required, its
  // read-only flag and a lock routine.
  auto begin = [&](const char* what, const MetaParameter* p, const char* id, int type,
                   bool readOnly) {
    expected.push_back(P + what + "(" + H(p) + ", \"" + id + "\", " + std::to_string(type) + ")");
    expected.push_back(P + "SetParameterProcessVersionRange(0, 0)");
    expected.push_back(P + "SetParameterRequired(0)");
    expected.push_back(P + "SetParameterReadOnly(" + (readOnly ? "1" : "0") + ")");
    expected.push_back(P + "SetParameterLockRoutine(fn)");
  };
  // Only the table and the string parameters get allocation and length routines.
  auto sized = [&] {
    expected.push_back(P + "SetParameterAllocationRoutine(fn)");
    expected.push_back(P + "SetParameterLengthQueryRoutine(fn)");
  };
  begin("BeginParameterDefinition", TheTRVXTargetItemsParameter, "targetItems", 14, false);
  sized();
  // Columns are defined nested inside the table's Begin/EndParameterDefinition pair, each closed
  // by EndTableColumnDefinition.
  begin("BeginTableColumnDefinition", TheTRVXTargetFullPathParameter, "targetPath", 13, false);
  sized();
  expected.push_back(P + "EndTableColumnDefinition()");
  begin("BeginTableColumnDefinition", TheTRVXOutputXnmlPathParameter, "outputXnmlPath", 13, false);
  sized();
  expected.push_back(P + "EndTableColumnDefinition()");
  expected.push_back(P + "EndParameterDefinition()");
  begin("BeginParameterDefinition", TheTRVXOutputDirectoryParameter, "outputDirectory", 13, false);
  sized();
  expected.push_back(P + "EndParameterDefinition()");
  struct Flag {
    const MetaParameter* p;
    const char* id;
    bool readOnly;
    int value;
  };
  // The three flags differ only in id, read-only state and default; usePSFScaleSNR is read-only
  // with default 1.
  for (const Flag& f : {Flag{TheTRVXOverwriteExistingFilesParameter, "overwriteExistingFiles", false, 0},
                        Flag{TheTRVXUseWeightPostfixParameter, "useWeightPostfix", false, 1},
                        Flag{TheTRVXUsePSFScaleSNRParameter, "usePSFScaleSNR", true, 1}}) {
    begin("BeginParameterDefinition", f.p, f.id, 11, f.readOnly);
    expected.push_back(P + "SetDefaultBooleanValue(" + std::to_string(f.value) + ")");
    expected.push_back(P + "EndParameterDefinition()");
  }
  // The version is read-only, defaults to 5, and has precision -1 and no scientific notation.
  begin("BeginParameterDefinition", TheTRVXVersionParameter, "version", 10, true);
  expected.push_back(P + "SetDefaultNumericValue(5)");
  expected.push_back(P + "SetPrecision(-1)");
  expected.push_back(P + "SetScientificNotation(0)");
  expected.push_back(P + "EndParameterDefinition()");
  expected.push_back(P + "EndProcessDefinition()");
  expected.push_back(P + "ExitProcessDefinitionContext()");

  EXPECT_EQ(host.calls, expected);
}

// Each routine name must map to exactly the dispatcher function's address, compared as void*.
TEST_F(TRVXProcessDefinition, RegisteredRoutinesAreTheDispatchers) {
  process->PerformAPIDefinitions();
  using D = ProcessContextDispatcher;
  using PD = ParameterContextDispatcher;
  const std::pair<const char*, void*> cases[] = {
      {"SetProcessCreationRoutine", reinterpret_cast<void*>(&D::Create)},
      {"SetProcessDestructionRoutine", reinterpret_cast<void*>(&D::Destroy)},
      {"SetProcessClonationRoutine", reinterpret_cast<void*>(&D::Clone)},
      {"SetProcessTestClonationRoutine", reinterpret_cast<void*>(&D::TestClone)},
      {"SetProcessExecutionValidationRoutine", reinterpret_cast<void*>(&D::CanExecuteOnView)},
      {"SetProcessGlobalExecutionValidationRoutine", reinterpret_cast<void*>(&D::CanExecuteGlobal)},
      {"SetProcessGlobalExecutionRoutine", reinterpret_cast<void*>(&D::ExecuteGlobal)},
      {"SetParameterLockRoutine", reinterpret_cast<void*>(&PD::Lock)},
      {"SetParameterAllocationRoutine", reinterpret_cast<void*>(&PD::Allocate)},
      {"SetParameterLengthQueryRoutine", reinterpret_cast<void*>(&PD::Length)},
  };
  for (const auto& [name, routine] : cases)
    EXPECT_EQ(host.routines[std::string("ProcessDefinition/") + name], routine) << name;
}

// An instance of some other process.
struct OtherProcess : MetaProcess {
  IsoString Id() const override { return "Other"; }
  ProcessImplementation* Create() const override;
  ProcessImplementation* Clone(const ProcessImplementation&) const override { return nullptr; }
};
struct OtherInstance : ProcessImplementation {
  using ProcessImplementation::ProcessImplementation;
};
// The created instance gets this process as its Meta.
ProcessImplementation* OtherProcess::Create() const { return new OtherInstance(this); }

// Create yields a TRVXInstance tied to the process, and Clone copies its fields. Clone and
// TestClone both return null for an instance of another process. The C-level Create/Destroy pair
// gives a handle that casts back to ProcessImplementation* and reports nothing.
TEST_F(TRVXProcessDefinition, CreateAndClone) {
  std::unique_ptr<ProcessImplementation> created(process->Create());
  auto* instance = dynamic_cast<TRVXInstance*>(created.get());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Meta(), process);
  instance->outputDirectory = "/out";
  std::unique_ptr<ProcessImplementation> clone(process->Clone(*instance));
  ASSERT_NE(dynamic_cast<TRVXInstance*>(clone.get()), nullptr);
  EXPECT_EQ(static_cast<TRVXInstance*>(clone.get())->outputDirectory, String("/out"));

  OtherProcess other;
  std::unique_ptr<ProcessImplementation> foreign(other.Create());
  EXPECT_EQ(process->Clone(*foreign), nullptr);
  EXPECT_EQ(process->TestClone(*foreign), nullptr);

  host.Clear();
  api_handle handle = ProcessContextDispatcher::Create(static_cast<MetaProcess*>(process));
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(dynamic_cast<TRVXInstance*>(static_cast<ProcessImplementation*>(handle)), nullptr);
  ProcessContextDispatcher::Destroy(handle);
  EXPECT_EQ(host.console, "");
}

}  // namespace
}  // namespace px
