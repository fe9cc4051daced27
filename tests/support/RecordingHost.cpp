/*
 * Serves every host function the API macro lists declare as a generic recorder, except for five
 * console and error functions that record and then answer from the current host's settings.
 * Resolve checks the current host's missing name first, then its overrides, then the shared table.
 * A host becomes current when constructed, and Bind installs px::API with Resolve.
 */
#include "tests/support/RecordingHost.h"

#include <cstdio>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "core/String.h"
#include "host/APIInterface.h"
#include "host/HostAPI.h"

namespace trvx::test {

namespace {

// Set by the most recently constructed host and cleared only by that host's destructor.
RecordingHost* g_current = nullptr;
// Only its address is used, as the console handle.
char g_consoleObject;

template <class Tag, class Fn>
struct Recorder;

template <class Tag, class R, class... A>
struct Recorder<Tag, R (*)(A...)> {
  // Records the call first. A lone function-pointer argument is then stored in routines under the
  // function's name. Void functions return nothing. Pointer results come from handles, or null
  // when the name has no entry. Any other result is 0 when the name equals failing, and 1
  // otherwise.
  static R Call(A... args) {
    RecordingHost& host = *RecordingHost::Current();
    host.Record(Tag::name, args...);
    if constexpr (sizeof...(A) == 1) {
      using First = std::tuple_element_t<0, std::tuple<A...>>;
      if constexpr (std::is_pointer_v<First> && std::is_function_v<std::remove_pointer_t<First>>)
        host.routines[Tag::name] = reinterpret_cast<void*>(std::get<0>(std::tuple<A...>(args...)));
    }
    if constexpr (std::is_void_v<R>) {
      return;
    } else if constexpr (std::is_pointer_v<R>) {
      auto it = host.handles.find(Tag::name);
      return it == host.handles.end() ? nullptr : static_cast<R>(it->second);
    } else {
      return host.failing == Tag::name ? R(0) : R(1);
    }
  }
};

// Each tag carries the "Group/Function" text used both in recorded calls and as the table key.
#define TRVX_RECORDER_TAG(Group, Function, Ret, Params) \
  struct Tag_##Group##_##Function {                     \
    static constexpr const char* name = #Group "/" #Function; \
  };
#define TRVX_RECORDER_TAGS(Group, List) List(TRVX_RECORDER_TAG)
TRVX_API_GROUPS(TRVX_RECORDER_TAGS)
#undef TRVX_RECORDER_TAGS
#undef TRVX_RECORDER_TAG

template <class Tag, class Fn>
void* RecorderAddress() {
  return reinterpret_cast<void*>(&Recorder<Tag, Fn>::Call);
}

// Host functions with behaviour beyond recording: they record through the
// generic recorder first, then answer.
void* GetConsole() {
  // The recorder runs first, so the call is logged even when hasConsole is false.
  Recorder<Tag_Global_GetConsole, HostAPI_Global_GetConsole_fn>::Call();
  return RecordingHost::Current()->hasConsole ? RecordingHost::ConsoleHandle() : nullptr;
}

api_bool WriteConsole(api_handle console, const char16_t* text, api_bool newline) {
  RecordingHost& host = *RecordingHost::Current();
  api_bool ok =
      Recorder<Tag_Global_WriteConsole, HostAPI_Global_WriteConsole_fn>::Call(console, text, newline);
  // Failed writes, such as when failing names this function, leave console unchanged.
  if (ok) {
    host.console += Utf8Text(text);
    if (newline) host.console += "\n";
  }
  return ok;
}

api_bool ShowConsole(api_handle console, api_bool show) {
  api_bool ok = Recorder<Tag_Global_ShowConsole, HostAPI_Global_ShowConsole_fn>::Call(console, show);
  // Hiding the console records the call but does not change consoleShown.
  if (ok && show) ++RecordingHost::Current()->consoleShown;
  return ok;
}

uint32_t LastError() {
  Recorder<Tag_Global_LastError, HostAPI_Global_LastError_fn>::Call();
  return RecordingHost::Current()->lastError;
}

api_bool ErrorMessage(uint32_t code, char16_t* buffer, api_size* length) {
  Recorder<Tag_Global_ErrorMessage, HostAPI_Global_ErrorMessage_fn>::Call(code, buffer, length);
  const std::u16string& text = RecordingHost::Current()->errorText;
  // A null buffer is a size query, and the length includes the terminator: errorText "abc" gives
  // 4.
  if (buffer == nullptr) {
    *length = text.size() + 1;
    return 1;
  }
  // Copies the text and its terminator without consulting length.
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return 1;
}

std::map<std::string, void*> BuildTable() {
  std::map<std::string, void*> table;
#define TRVX_RECORDER_ENTRY(Group, Function, Ret, Params) \
  table[#Group "/" #Function] =                           \
      RecorderAddress<Tag_##Group##_##Function, HostAPI_##Group##_##Function##_fn>();
#define TRVX_RECORDER_ENTRIES(Group, List) List(TRVX_RECORDER_ENTRY)
  TRVX_API_GROUPS(TRVX_RECORDER_ENTRIES)
#undef TRVX_RECORDER_ENTRIES
#undef TRVX_RECORDER_ENTRY
  table["Global/GetConsole"] = reinterpret_cast<void*>(&GetConsole);
  table["Global/WriteConsole"] = reinterpret_cast<void*>(&WriteConsole);
  table["Global/ShowConsole"] = reinterpret_cast<void*>(&ShowConsole);
  table["Global/LastError"] = reinterpret_cast<void*>(&LastError);
  table["Global/ErrorMessage"] = reinterpret_cast<void*>(&ErrorMessage);
  return table;
}

}  // namespace

RecordingHost::RecordingHost() { g_current = this; }

RecordingHost::~RecordingHost() {
  // Deletes px::API only if this host bound it.
  if (bound_) {
    delete px::API;
    px::API = nullptr;
  }
  if (g_current == this) g_current = nullptr;
}

void RecordingHost::Bind() {
  px::API = new px::APIInterface(&Resolve);
  bound_ = true;
}

RecordingHost* RecordingHost::Current() { return g_current; }

void* RecordingHost::ConsoleHandle() { return &g_consoleObject; }

void* RecordingHost::Resolve(const char* name) {
  // Built once, on the first resolution, and shared by every host after that.
  static const std::map<std::string, void*> table = BuildTable();
  // Checked before overrides, so a missing name also hides an override.
  if (g_current != nullptr && g_current->missing == name) return nullptr;
  if (g_current != nullptr) {
    auto o = g_current->overrides.find(name);
    if (o != g_current->overrides.end()) return o->second;
  }
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

std::string RecordingHost::Text(const void* pointer) { return PointerText(pointer); }

std::string Utf8Text(const char16_t* text) { return px::String(text).ToStdUTF8(); }

std::string PointerText(const void* pointer) {
  if (pointer == nullptr) return "null";
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%p", pointer);
  return buffer;
}

std::vector<std::string> RecordingHost::CallsOf(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& call : calls)
    if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
  return out;
}

// Configuration and handles survive, so a test can clear observations between phases.
void RecordingHost::Clear() {
  calls.clear();
  console.clear();
  consoleShown = 0;
  routines.clear();
}

}  // namespace trvx::test
