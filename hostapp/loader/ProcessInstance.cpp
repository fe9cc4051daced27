/*
 * Owns one module process instance. Creation or cloning yields a handle that is noted in the
 * process catalog and, when the process has a set-server routine, given a server record that the
 * module holds as its server handle. The owner with a non-null handle destroys the instance,
 * forgetting it in the catalog first and freeing the server record last. Parameter reads and
 * writes and global execution are passed to the parameter exchange and global execution functions
 * with this handle.
 */
#include "hostapp/loader/ProcessInstance.h"

#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ParameterExchange.h"
#include "hostapp/loader/ProcessCatalog.h"

namespace hostapp {

// What the host knows of an instance; the module holds its address as the
// instance's server handle.
struct ProcessInstance::ServerRecord {
  const ProcessDefinition* process;
  api_handle instance;
};

namespace {

[[noreturn]] void Fail(const ProcessDefinition& p, const std::string& what) {
  throw ProcessInstanceError("process '" + p.id + "': " + what);
}

}  // namespace

ProcessInstance::ProcessInstance(const ProcessDefinition* process, api_handle handle)
    : process_(process), handle_(handle), server_(new ServerRecord{process, handle}) {
  ProcessCatalog::NoteInstance(handle, process);
  auto setServer = process->routines.setServerHandle;
  if (setServer != nullptr) setServer(handle, server_.get());
}

ProcessInstance ProcessInstance::Create(const ProcessDefinition& process) {
  auto create = process.routines.creation;
  if (create == nullptr) Fail(process, "no creation routine");
  // The destruction routine is checked before creating, so every instance made here can be
  // destroyed later.
  if (process.routines.destruction == nullptr) Fail(process, "no destruction routine");
  api_handle handle = create(process.handle);
  if (handle == nullptr) Fail(process, "the creation routine returned no instance");
  return ProcessInstance(&process, handle);
}

ProcessInstance::ProcessInstance(ProcessInstance&& other) noexcept
    : process_(other.process_), handle_(other.handle_), server_(std::move(other.server_)) {
  // A moved-from object holds a null handle, so its destructor and Destroy do nothing.
  other.handle_ = nullptr;
}

ProcessInstance& ProcessInstance::operator=(ProcessInstance&& other) noexcept {
  if (this != &other) {
    // The instance held so far is destroyed before the other's is taken over.
    Destroy();
    process_ = other.process_;
    handle_ = other.handle_;
    server_ = std::move(other.server_);
    other.handle_ = nullptr;
  }
  return *this;
}

ProcessInstance::~ProcessInstance() { Destroy(); }

void ProcessInstance::Destroy() noexcept {
  if (handle_ == nullptr) return;
  // The instance is forgotten before destruction; the server record is released only after the
  // module's destruction routine has run, so the server handle stays valid throughout it.
  ProcessCatalog::ForgetInstance(handle_);
  if (auto destroy = process_->routines.destruction) destroy(handle_);
  handle_ = nullptr;
  server_.reset();
}

ProcessInstance ProcessInstance::Clone() const {
  auto clone = process_->routines.clonation;
  if (clone == nullptr) Fail(*process_, "no cloning routine");
  api_handle copy = clone(handle_);
  if (copy == nullptr) Fail(*process_, "the cloning routine returned no instance");
  // The copy goes through the same constructor, so it is catalogued and gets its own server
  // record.
  return ProcessInstance(process_, copy);
}

const ParameterDefinition& ProcessInstance::Parameter(std::string_view id) const {
  const ParameterDefinition* p = process_->FindParameter(id);
  if (p == nullptr) Fail(*process_, "no parameter '" + std::string(id) + "'");
  return *p;
}

ParameterValue ProcessInstance::Read(std::string_view parameterId) const {
  return ReadParameter(Parameter(parameterId), handle_);
}

void ProcessInstance::Write(std::string_view parameterId, const ParameterValue& value) {
  const ParameterDefinition& p = Parameter(parameterId);
  // Read-only parameters are refused here, before any module routine is called.
  if (p.readOnly) throw ProcessInstanceError("parameter '" + p.id + "' is read-only");
  WriteParameter(p, handle_, value);
}

bool ProcessInstance::ValidateGlobal(std::u16string& reason) const {
  return ValidateGlobalExecution(*process_, handle_, reason);
}

GlobalExecutionResult ProcessInstance::ExecuteGlobal() {
  return hostapp::ExecuteGlobal(*process_, handle_);
}

}  // namespace hostapp
