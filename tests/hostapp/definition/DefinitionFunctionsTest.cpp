// The table of definition functions, checked against a list written apart
// from it: each process routine setter fills the slot of its own name and no
// other.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "hostapp/definition/DefinitionServices.h"
#include "hostapp/services/ServiceRegistry.h"
#include "tests/support/hostapp/FakeModule.h"

namespace hostapp {
namespace {

// Gives the parameter type A of a setter's function type `api_bool (*)(A)`, which is the routine
// pointer type the untyped marker is cast to. Only this one-argument form is defined, so a setter
// of any other shape fails to compile.
template <class Fn>
struct RoutineOf;
template <class A>
struct RoutineOf<api_bool (*)(A)> {
  using Type = A;
};

// `read` returns, as void*, the ProcessRoutines member that the setter named by `setter` ought to
// fill.
struct Slot {
  const char* setter;
  // Calls the setter with `routine` as its routine type.
  api_bool (*set)(void* routine);
  void* (*read)(const ProcessRoutines& routines);
};

// For example, SLOT(Creation, creation) gives the name "SetProcessCreationRoutine", a call to the
// fake host's SetProcessCreationRoutine and a read of `r.creation`. The lambdas capture nothing,
// so they convert to the plain function pointers that Slot holds.
#define SLOT(Name, member)                                                        \
  Slot{"SetProcess" #Name "Routine",                                              \
       [](void* routine) {                                                        \
         using Fn = HostAPI_ProcessDefinition_SetProcess##Name##Routine_fn;       \
         return FAKE_HOST_FN(ProcessDefinition, SetProcess##Name##Routine)(       \
             reinterpret_cast<RoutineOf<Fn>::Type>(routine));                     \
       },                                                                         \
       [](const ProcessRoutines& r) { return reinterpret_cast<void*>(r.member); }}

// Written out by hand, apart from the host's own table. The test checks that its size matches the
// number of declared routine setters.
const Slot kSlots[] = {
    SLOT(Assignment, assignment),
    SLOT(BrowseDocumentation, browseDocumentation),
    SLOT(ClassInitialization, classInitialization),
    SLOT(Clonation, clonation),
    SLOT(CommandLineProcessing, commandLineProcessing),
    SLOT(Creation, creation),
    SLOT(DefaultInterfaceSelection, defaultInterfaceSelection),
    SLOT(Destruction, destruction),
    SLOT(EditPreferences, editPreferences),
    SLOT(ExecutionPreferences, executionPreferences),
    SLOT(Execution, execution),
    SLOT(ExecutionValidation, executionValidation),
    SLOT(GlobalExecution, globalExecution),
    SLOT(GlobalExecutionValidation, globalExecutionValidation),
    SLOT(HistoryUpdateValidation, historyUpdateValidation),
    SLOT(IPCGetStatus, ipcGetStatus),
    SLOT(IPCSetParameters, ipcSetParameters),
    SLOT(IPCStart, ipcStart),
    SLOT(IPCStop, ipcStop),
    SLOT(ImageExecution, imageExecution),
    SLOT(ImageExecutionValidation, imageExecutionValidation),
    SLOT(Initialization, initialization),
    SLOT(InterfaceSelection, interfaceSelection),
    SLOT(InterfaceValidation, interfaceValidation),
    SLOT(MaskValidation, maskValidation),
    SLOT(PostExecution, postExecution),
    SLOT(PostGlobalExecution, postGlobalExecution),
    SLOT(PostReading, postReading),
    SLOT(PostWriting, postWriting),
    SLOT(PreExecution, preExecution),
    SLOT(PreGlobalExecution, preGlobalExecution),
    SLOT(PreReading, preReading),
    SLOT(PreWriting, preWriting),
    SLOT(SetServerHandle, setServerHandle),
    SLOT(TestClonation, testClonation),
    SLOT(UndoMode, undoMode),
    SLOT(Validation, validation),
};

// Its address gives a non-null routine value that cannot be mistaken for an empty slot.
void Marker() {}

// Counts the declared host functions named "ProcessDefinition/SetProcess...Routine". A smaller
// kSlots means a setter was left out of the list.
TEST(DefinitionFunctions, EachProcessRoutineSetterFillsItsOwnSlot) {
  size_t declared = 0;
  for (const std::string& name : DeclaredHostFunctionNames())
    if (name.starts_with("ProcessDefinition/SetProcess") && name.ends_with("Routine")) ++declared;
  EXPECT_EQ(std::size(kSlots), declared) << "a routine setter of the host API is not listed";

  int process = 0;
  void* const marker = reinterpret_cast<void*>(&Marker);
  // For each slot, the record starts fresh with process "P" open. Only that slot's setter is then
  // called, so anything else that turns up in the record came from it.
  for (const Slot& slot : kSlots) {
    ResetRecordedDefinitions();
    ASSERT_NE(FAKE_HOST_FN(ProcessDefinition, EnterProcessDefinitionContext)(), 0);
    ASSERT_NE(FAKE_HOST_FN(ProcessDefinition, BeginProcessDefinition)(&process, "P"), 0);
    ASSERT_NE(slot.set(marker), 0) << slot.setter;
    const ModuleDefinition m = RecordedDefinitions();
    const ProcessRoutines& routines = m.processes.at(0).routines;
    // Every other slot must stay null. This catches a setter that writes the wrong member, or
    // writes more than one.
    for (const Slot& other : kSlots)
      EXPECT_EQ(other.read(routines), &other == &slot ? marker : nullptr)
          << slot.setter << " and the slot of " << other.setter;
    EXPECT_EQ(routines.order, std::vector<std::string>{slot.setter});
  }
  ResetRecordedDefinitions();
}

}  // namespace
}  // namespace hostapp
