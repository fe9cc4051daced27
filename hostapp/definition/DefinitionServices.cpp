// The definition groups' host functions, made from the rows of
// DefinitionFunctions.h, all backed by one process-wide recorder.
#include "hostapp/definition/DefinitionServices.h"

#include <functional>
#include <mutex>

#include "hostapp/definition/DefinitionFunctions.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp {

namespace {

std::mutex s_mutex;

DefinitionRecorder& Recorder() {
  static DefinitionRecorder recorder;
  return recorder;
}

// One row: its name, the declared type of its host function and its handler.
#define HOSTAPP_DEFINITION_ROW(Group, Function, ...)                                               \
  struct Row_##Group##_##Function {                                                                \
    static constexpr const char* name = #Group "/" #Function;                                      \
    using Fn = HostAPI_##Group##_##Function##_fn;                                                  \
    static constexpr auto handler = __VA_ARGS__;                                                   \
  };
HOSTAPP_DEFINITION_FUNCTIONS(HOSTAPP_DEFINITION_ROW)
#undef HOSTAPP_DEFINITION_ROW

// The host function of a row: exactly the declared parameters, the call
// handed to the handler under the recorder's lock.
template <class Row, class Fn = typename Row::Fn>
struct Adapter;
template <class Row, class... A>
struct Adapter<Row, api_bool (*)(A...)> {
  static api_bool Call(A... arguments) {
    std::lock_guard<std::mutex> lock(s_mutex);
    return std::invoke(Row::handler, Recorder(), Row::name, arguments...) ? 1 : 0;
  }
};

}  // namespace

ModuleDefinition TakeRecordedDefinitions() {
  std::lock_guard<std::mutex> lock(s_mutex);
  return Recorder().Take();
}

ModuleDefinition RecordedDefinitions() {
  std::lock_guard<std::mutex> lock(s_mutex);
  return Recorder().Record();
}

void ResetRecordedDefinitions() {
  std::lock_guard<std::mutex> lock(s_mutex);
  Recorder().Reset();
}

bool DefinitionContextOpen() {
  std::lock_guard<std::mutex> lock(s_mutex);
  return Recorder().InModuleContext() || Recorder().InProcessContext() ||
         Recorder().InInterfaceContext();
}

void RegisterDefinitionServices(ServiceRegistry& registry) {
#define HOSTAPP_REGISTER_ROW(Group, Function, ...)                                                 \
  HOSTAPP_REGISTER(registry, Group, Function, Adapter<Row_##Group##_##Function>::Call);
  HOSTAPP_DEFINITION_FUNCTIONS(HOSTAPP_REGISTER_ROW)
#undef HOSTAPP_REGISTER_ROW
}

}  // namespace hostapp
