// Test support: a fake host whose every API function records its call as
// text ("Group/Function(arg, ...)"), so tests can assert the exact sequence
// of host calls the module makes. Console writes are kept byte for byte.
//
// One RecordingHost is current at a time (the last constructed); its
// Resolve() serves px::APIInterface. Not thread-safe.
#ifndef TRVX_TESTS_SUPPORT_RECORDINGHOST_H
#define TRVX_TESTS_SUPPORT_RECORDINGHOST_H

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace trvx::test {

// UTF-8 of a NUL-terminated UTF-16 text.
std::string Utf8Text(const char16_t* text);
std::string PointerText(const void* pointer);

// How an argument appears in a recorded call: texts quoted, function
// pointers as "fn", other pointers as addresses, numbers as numbers.
template <class T>
std::string FormatArgument(T value) {
  if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return value ? "\"" + std::string(value) + "\"" : "null";
  } else if constexpr (std::is_same_v<T, const char16_t*> || std::is_same_v<T, char16_t*>) {
    return value ? "\"" + Utf8Text(value) + "\"" : "null";
  } else if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>) {
    return value ? "fn" : "null";
  } else if constexpr (std::is_pointer_v<T>) {
    return PointerText(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.17g", value);
    return buffer;
  } else {
    return std::to_string(value);
  }
}

class RecordingHost {
 public:
  RecordingHost();
  // Unbinds px::API when Bind() bound it.
  ~RecordingHost();
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // Binds px::API to this host. REQUIRES: px::API is null.
  void Bind();

  // Resolver for the current host: a recorder for every declared name,
  // null for `missing` and for names the module does not declare.
  static void* Resolve(const char* name);
  static RecordingHost* Current();

  // How a handle or data pointer appears in recorded calls.
  static std::string Text(const void* pointer);

  // Appends "name(arg, ...)" to `calls`, arguments shown as the recorders show
  // them.
  template <class... A>
  void Record(const char* name, A... args) {
    std::string text = std::string(name) + "(";
    bool first = true;
    ((text += (first ? "" : ", ") + FormatArgument(args), first = false), ...);
    calls.push_back(text + ")");
  }

  // Recorded calls whose name starts with `prefix`.
  std::vector<std::string> CallsOf(const std::string& prefix) const;
  void Clear();

  // Configuration.
  std::string missing;      // resolves to null
  std::string failing;      // returns 0 / false when called
  bool hasConsole = true;   // "Global/GetConsole" yields a console
  uint32_t lastError = 0;   // "Global/LastError"
  std::u16string errorText; // "Global/ErrorMessage" for any code
  // Handles returned by handle-returning functions (default null).
  std::map<std::string, void*> handles;
  // Functions served in place of the recorders (a fake with behaviour);
  // they record their own calls with Record(). Set before Bind().
  std::map<std::string, void*> overrides;

  // Observations.
  std::vector<std::string> calls;
  std::string console;  // UTF-8 of every console write; "\n" after a newline write
  int consoleShown = 0;
  // Last routine registered through each "...Routine" definition call.
  std::map<std::string, void*> routines;

  // The console handle the host hands out.
  static void* ConsoleHandle();

 private:
  bool bound_ = false;
};

}  // namespace trvx::test

#endif
