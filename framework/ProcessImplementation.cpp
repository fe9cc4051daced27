/*
 * Supplies the default behaviour of every process instance. Operations with no useful default
 * throw an Error naming the process id and the operation. The others give permissive answers: any
 * view or image is executable, maskable and history-updating, with undo mode 0. Hooks that need no
 * action do nothing. Global execution is refused with a reason naming the process. The instance
 * keeps only the process pointer it does not own and a server handle, and its own address serves
 * as the host handle that the two launch methods pass along with the process handle.
 */
#include "framework/ProcessImplementation.h"

#include "core/Exception.h"
#include "framework/MetaProcess.h"
#include "host/APIInterface.h"

namespace px {

namespace {
// Being [[noreturn]] lets the bool and pointer stubs below end without a return statement. For a
// process whose Id() is "Foo", calling Validate throws "Foo: ProcessImplementation::Validate()
// must be reimplemented in descendant class."
[[noreturn]] void NotReimplemented(const MetaProcess* meta, const char* operation) {
  throw Error(String(meta->Id()) + ": ProcessImplementation::" + operation +
              "() must be reimplemented in descendant class.");
}
}  // namespace

ProcessImplementation::ProcessImplementation(const MetaProcess* process) : meta_(process) {}

// The copy shares the process pointer and the server handle with `other`, but its Handle() is its
// own address, so the host sees it as a distinct instance.
ProcessImplementation::ProcessImplementation(const ProcessImplementation& other)
    : meta_(other.meta_), serverHandle_(other.serverHandle_) {}

ProcessImplementation::~ProcessImplementation() = default;

void ProcessImplementation::Initialize() { NotReimplemented(meta_, "Initialize"); }

bool ProcessImplementation::Validate(String&) { NotReimplemented(meta_, "Validate"); }

void ProcessImplementation::Assign(const ProcessImplementation&) {
  NotReimplemented(meta_, "Assign");
}

bool ProcessImplementation::CanExecuteOn(const View&, String& whyNot) const {
  // An emptied reason goes with every true answer, so text left in `whyNot` by an earlier refusal
  // is never reported alongside success.
  whyNot.Clear();
  return true;
}

bool ProcessImplementation::IsHistoryUpdater(const View&) const { return true; }

bool ProcessImplementation::IsMaskable(const View&, const ImageWindow&) const { return true; }

uint32_t ProcessImplementation::UndoMode(const View&) const { return 0; }

bool ProcessImplementation::BeforeExecution(View&) { return true; }

bool ProcessImplementation::ExecuteOn(View&) { NotReimplemented(meta_, "ExecuteOn"); }

void ProcessImplementation::AfterExecution(View&) {}

bool ProcessImplementation::CanExecuteOn(const ImageVariant&, String& whyNot) const {
  whyNot.Clear();
  return true;
}

bool ProcessImplementation::ExecuteOn(ImageVariant&, const IsoString&) {
  NotReimplemented(meta_, "ExecuteOn");
}

bool ProcessImplementation::CanExecuteGlobal(String& whyNot) const {
  // Assigns rather than appends, so whatever `whyNot` held before is replaced by this reason.
  whyNot = String(meta_->Id()) + " instances cannot be executed in the global context.";
  return false;
}

bool ProcessImplementation::BeforeGlobalExecution() { return true; }

bool ProcessImplementation::ExecuteGlobal() { NotReimplemented(meta_, "ExecuteGlobal"); }

void ProcessImplementation::AfterGlobalExecution() {}

ProcessInterface* ProcessImplementation::SelectInterface() const {
  return meta_->DefaultInterface();
}

bool ProcessImplementation::IsValidInterface(const ProcessInterface* iface) const {
  // Validity is pointer identity with SelectInterface(), so an override of SelectInterface alone
  // changes which interface passes this test.
  return iface == SelectInterface();
}

bool ProcessImplementation::BeforeReading() { return true; }

void ProcessImplementation::AfterReading() {}

bool ProcessImplementation::BeforeWriting() const { return true; }

void ProcessImplementation::AfterWriting() const {}

void* ProcessImplementation::LockParameter(const MetaParameter*, size_t) {
  NotReimplemented(meta_, "LockParameter");
}

void ProcessImplementation::UnlockParameter(const MetaParameter*, size_t) {
  NotReimplemented(meta_, "UnlockParameter");
}

bool ProcessImplementation::ValidateParameter(void*, const MetaParameter*, size_t) const {
  NotReimplemented(meta_, "ValidateParameter");
}

bool ProcessImplementation::AllocateParameter(size_t, const MetaParameter*, size_t) {
  NotReimplemented(meta_, "AllocateParameter");
}

size_t ProcessImplementation::ParameterLength(const MetaParameter*, size_t) const {
  NotReimplemented(meta_, "ParameterLength");
}

bool ProcessImplementation::LaunchGlobal() const {
  // The host's integer result becomes a bool, with any nonzero value counting as a successful
  // launch.
  return API->Global.LaunchProcessInstance(meta_->Handle(), Handle(),
                                           API_LAUNCH_GLOBAL, 0) != 0;
}

bool ProcessImplementation::LaunchOnCurrentView() const {
  return API->Global.LaunchProcessInstance(meta_->Handle(), Handle(),
                                           API_LAUNCH_CURRENT_VIEW, 0) != 0;
}

}  // namespace px
