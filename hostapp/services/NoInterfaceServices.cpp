// The user-interface functions of a host without a user interface: every one
// fails cleanly, so that modules bind and everything but their panels works.
#include <string>
#include <type_traits>

#include "hostapp/services/HostErrors.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp {

namespace {

// Only the function-pointer specialisation below is defined, so any other type fails to compile.
template <class Tag, class Fn>
struct Unavailable;

template <class Tag, class R, class... A>
struct Unavailable<Tag, R (*)(A...)> {
  // Takes exactly the parameters of the declared function type, so its address has that type. It
  // records kHostErrorNoInterface with the function's name and returns a value-initialised R (zero
  // or null) when R is not void.
  static R Call(A...) {
    SetHostError(kHostErrorNoInterface,
                 std::string(Tag::name) + ": this host has no user interface");
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

// Defines one tag struct per function holding its "Group/Function" name, which gives each function
// its own Unavailable instantiation and its own error text; Ret and Params are ignored.
#define HOSTAPP_UNAVAILABLE_TAG(Group, Function, Ret, Params) \
  struct Tag_##Group##_##Function {                            \
    static constexpr const char* name = #Group "/" #Function;  \
  };
#define HOSTAPP_UNAVAILABLE_FN(Group, Function) \
  Unavailable<Tag_##Group##_##Function, HostAPI_##Group##_##Function##_fn>::Call
// Goes through ServiceRegistry::Add, so each name must be declared in the host API and not already
// registered. It expects a variable named `registry` in scope.
#define HOSTAPP_UNAVAILABLE_REGISTER(Group, Function, Ret, Params) \
  registry.Add(#Group "/" #Function,                             \
               reinterpret_cast<void*>(&HOSTAPP_UNAVAILABLE_FN(Group, Function)));

// The Global functions that need a user interface or its settings store.
#define HOSTAPP_INTERFACE_GLOBALS(X)                                                            \
  X(Global, GetGlobalString, , )                                                                \
  X(Global, GetKeyboardModifiers, , )                                                           \
  X(Global, ReadSettingsInteger, , )                                                            \
  X(Global, WriteSettingsInteger, , )

// Every group that exists only for user interfaces.
#define HOSTAPP_INTERFACE_GROUPS(G)          \
  G(TRVX_API_BITMAP)                         \
  G(TRVX_API_BUTTON)                         \
  G(TRVX_API_CONTROL)                        \
  G(TRVX_API_DIALOG)                         \
  G(TRVX_API_EDIT)                           \
  G(TRVX_API_FONT)                           \
  G(TRVX_API_FRAME)                          \
  G(TRVX_API_IMAGEWINDOW)                    \
  G(TRVX_API_LABEL)                          \
  G(TRVX_API_SIZER)                          \
  G(TRVX_API_TREEBOX)

// Each group entry expands to that group's function list applied to the tag macro, defining one
// tag for every function of the group.
#define HOSTAPP_EACH_TAG(List) List(HOSTAPP_UNAVAILABLE_TAG)
HOSTAPP_INTERFACE_GROUPS(HOSTAPP_EACH_TAG)
HOSTAPP_INTERFACE_GLOBALS(HOSTAPP_UNAVAILABLE_TAG)
#undef HOSTAPP_EACH_TAG

}  // namespace

// The tags must already be defined above, because the registering macro names them. Each
// user-interface function gets one failing implementation.
void RegisterNoInterfaceServices(ServiceRegistry& registry) {
#define HOSTAPP_EACH_REGISTER(List) List(HOSTAPP_UNAVAILABLE_REGISTER)
  HOSTAPP_INTERFACE_GROUPS(HOSTAPP_EACH_REGISTER)
#undef HOSTAPP_EACH_REGISTER
  HOSTAPP_INTERFACE_GLOBALS(HOSTAPP_UNAVAILABLE_REGISTER)
}

}  // namespace hostapp
