/*
 * Maps a module library with dlopen, resolves its three entry points and attaches it. Attaching
 * installs the module, identifies it in phases 0, 1 and 255, checks its name and API version, and
 * initializes it while its definitions are recorded. It then publishes the definitions to
 * ProcessCatalog and calls onLoad. Unload reverses this: onUnload, withdrawal from the catalog,
 * then dlclose. LibraryGuard closes the handle on any throw that happens before Release.
 */
#include "hostapp/loader/ModuleLoader.h"

#include <dlfcn.h>

#include "host/EntryPoints.h"
#include "hostapp/definition/DefinitionServices.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ProcessCatalog.h"
#include "hostapp/loader/SharedObjectFile.h"
#include "hostapp/services/Resolver.h"

namespace hostapp {

namespace {

// Closes the library unless released, so every failed load leaves nothing open.
class LibraryGuard {
 public:
  explicit LibraryGuard(void* library) : library_(library) {}
  ~LibraryGuard() {
    if (library_ != nullptr) dlclose(library_);
  }
  void* Release() {
    void* l = library_;
    library_ = nullptr;
    return l;
  }

 private:
  void* library_;
};

// A null pointer becomes nullopt, which keeps an absent field apart from an empty one.
std::optional<std::string> Copy8(const char* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

std::optional<std::u16string> Copy16(const char16_t* text) {
  if (text == nullptr) return std::nullopt;
  return std::u16string(text);
}

// Copies each field so that nothing points into module memory once phase 255 lets the module
// release its record.
ModuleIdentification CopyRecord(const api_module_description& d) {
  ModuleIdentification id;
  id.uniqueId = d.uniqueId;
  id.version = Copy8(d.version);
  id.name = Copy8(d.name);
  id.description = Copy16(d.description);
  id.company = Copy16(d.company);
  id.author = Copy16(d.author);
  id.copyright = Copy16(d.copyright);
  id.tradeMarks = Copy16(d.tradeMarks);
  id.originalFileName = Copy16(d.originalFileName);
  id.releaseYear = d.releaseYear;
  id.releaseMonth = d.releaseMonth;
  id.releaseDay = d.releaseDay;
  id.apiVersion = d.apiVersion;
  return id;
}

template <class Fn>
Fn Symbol(void* library, const char* name, const std::string& path) {
  // Clears any earlier dlerror before dlsym; any null address is reported as a missing entry
  // point.
  dlerror();
  void* address = dlsym(library, name);
  if (address == nullptr)
    throw ModuleLoadError("cannot load module " + path + ": missing entry point " + name);
  return reinterpret_cast<Fn>(address);
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::Load(const std::string& path) {
  // A bare name is searched for among the system's libraries; a path names
  // the file the dynamic loader maps, which must not crash it.
  if (path.find('/') != std::string::npos) {
    // An empty problem text means the file may be handed to the dynamic loader.
    const std::string problem = SharedObjectFileProblem(path);
    if (!problem.empty()) throw ModuleLoadError("cannot load module " + path + ": " + problem);
  }
  // A module's globals (its module object, its API binding) exist once per
  // process: a library still resident, loaded or kept after unloading, cannot
  // be installed a second time.
  bool resident = false;
  // RTLD_NOLOAD only checks whether the library is already mapped; closing h drops the reference
  // this check added.
  if (void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    resident = true;
    dlclose(h);
  }
  dlerror();
  // RTLD_NOW binds every symbol now, so an unresolved one fails here; RTLD_LOCAL keeps the
  // module's symbols out of libraries loaded later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw ModuleLoadError("cannot load module " + path + ": " +
                          (why != nullptr ? why : "unknown error"));
  }
  LibraryGuard guard(handle);

  ModuleEntryPoints entryPoints;
  entryPoints.identify =
      Symbol<IdentifyPixInsightModule_fn>(handle, "IdentifyPixInsightModule", path);
  entryPoints.initialize =
      Symbol<InitializePixInsightModule_fn>(handle, "InitializePixInsightModule", path);
  entryPoints.install = Symbol<InstallPixInsightModule_fn>(handle, "InstallPixInsightModule", path);
  // Checked after the symbols are resolved, so a library that is not a module reports its missing
  // entry point first. The guard then drops only the reference this call added.
  if (resident)
    throw ModuleLoadError("cannot load module " + path +
                          ": the library is already loaded in this process");

  // The handle is released to the module only after Attach succeeds; if Attach throws, the guard
  // closes the library.
  std::unique_ptr<LoadedModule> module = Attach(path, entryPoints);
  module->library_ = guard.Release();
  return module;
}

std::unique_ptr<LoadedModule> LoadedModule::Attach(const std::string& path,
                                                   const ModuleEntryPoints& entryPoints) {
  auto fail = [&](const std::string& what) {
    return ModuleLoadError("cannot load module " + path + ": " + what);
  };
  std::unique_ptr<LoadedModule> module(new LoadedModule);
  module->path_ = path;

  if (int32_t r = entryPoints.install(0); r != 0)
    throw fail("installation failed (result " + std::to_string(r) + ")");

  api_module_description* record = nullptr;
  if (entryPoints.identify(&record, 0) != 0) throw fail("identification failed (phase 0)");
  // The phase 1 result and the record are captured before phase 255, because the module may
  // release the record then. A phase 1 failure is raised only after phase 255 has run.
  const bool phase1 = entryPoints.identify(&record, 1) == 0;
  const api_module_description* handedOut = record;
  if (phase1 && handedOut != nullptr) module->identification_ = CopyRecord(*handedOut);
  // Phase 255 always follows phase 0, so the module can release its record.
  const bool phase255 = entryPoints.identify(&record, 255) == 0;
  if (!phase1) throw fail("identification failed (phase 1)");
  if (handedOut == nullptr) throw fail("the module gave no identification record");
  if (!phase255) throw fail("identification failed (phase 255)");

  const ModuleIdentification& id = module->identification_;
  if (!id.name || id.name->empty()) throw fail("the module has no name");
  // A module that needs a newer API than the host provides is refused; older API versions are
  // accepted.
  if (id.apiVersion > kHostAPIVersion)
    throw fail("the module needs host API version " + std::to_string(id.apiVersion) +
               "; this host provides " + std::to_string(kHostAPIVersion));

  // Clears the recordings so that earlier definitions do not mix in, and clears them again on each
  // failure so that no partial record stays behind.
  ResetRecordedDefinitions();
  if (entryPoints.initialize(module.get(), &ResolveHostFunction, kHostAPIVersion) != 0) {
    ResetRecordedDefinitions();
    throw fail("initialization failed");
  }
  if (DefinitionContextOpen()) {
    ResetRecordedDefinitions();
    throw fail("the module left a definition context open");
  }
  // Published only after initialization has fully succeeded; attached_ lets Unload, including the
  // destructor's call, undo the publication.
  module->definitions_ = std::make_shared<const ModuleDefinition>(TakeRecordedDefinitions());
  ProcessCatalog::Publish(module->definitions_);
  module->attached_ = true;

  // onLoad runs after publication, so the catalog already lists the module's processes.
  if (module->definitions_->onLoad != nullptr) module->definitions_->onLoad();
  return module;
}

LoadedModule::~LoadedModule() { Unload(); }

void LoadedModule::Unload() {
  // attached_ is cleared first, so a second Unload, or the destructor after an explicit Unload,
  // does nothing.
  if (!attached_) return;
  attached_ = false;
  if (definitions_->onUnload != nullptr) definitions_->onUnload();
  ProcessCatalog::Withdraw(definitions_.get());
  // library_ is set only by Load, so a module made by Attach alone is withdrawn from the catalog
  // but has no library to close.
  if (library_ != nullptr) dlclose(library_);
  library_ = nullptr;
}

const ProcessDefinition& LoadedModule::Process(std::string_view id) const {
  const ProcessDefinition* p = definitions_->FindProcess(id);
  // The module is named by its identification name, or by its path when it has no name.
  if (p == nullptr)
    throw ProcessInstanceError("module " + identification_.name.value_or(path_) +
                               " defines no process '" + std::string(id) + "'");
  return *p;
}

}  // namespace hostapp
