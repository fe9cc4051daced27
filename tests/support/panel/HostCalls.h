// Calling host functions the way a module does: by name through the
// resolver, with their declared types.
#ifndef TRVX_TESTS_SUPPORT_PANEL_HOSTCALLS_H
#define TRVX_TESTS_SUPPORT_PANEL_HOSTCALLS_H

#include <string>

#include "host/HostAPI.h"
#include "hostapp/base/TextCodec.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/Resolver.h"

// HOST(Control, CreateControl)(nullptr)
#define HOST(Group, Function)                                  \
  reinterpret_cast<HostAPI_##Group##_##Function##_fn>(         \
      hostapp::ResolveHostFunction(#Group "/" #Function))

namespace trvx::test {

// The calling thread's last host error message, UTF-8.
inline std::string LastHostErrorText() {
  return hostapp::Utf16ToUtf8(hostapp::HostErrorMessage(hostapp::LastHostError()));
}

// A text handed back through an api_text_sink.
struct TextResult {
  std::u16string text;
  int calls = 0;
  static void Sink(void* context, const char16_t* t) {
    auto* r = static_cast<TextResult*>(context);
    r->text = t;
    ++r->calls;
  }
  std::string Utf8() const { return hostapp::Utf16ToUtf8(text); }
};

}  // namespace trvx::test

#endif
