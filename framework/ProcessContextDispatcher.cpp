/*
 * Turns the host's process-level calls back into calls on a MetaProcess, for the class, or on a
 * ProcessImplementation, for an instance. Ordinary calls run inside HandleErrors with a neutral
 * value. The steps before, during and after an execution run through Execution, which routes
 * escaping errors to the console only for the call's duration. Command lines and inter-process
 * messages use CommandExecution, which also prints any Exception as a console line. Checks that
 * hand a reason back through the host's buffer go through Validation.
 */
#include "framework/ProcessContextDispatcher.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Exception.h"
#include "framework/MetaProcess.h"
#include "framework/ProcessImplementation.h"
#include "framework/ProcessInterface.h"
#include "framework/RefusalReason.h"
#include "host/Console.h"
#include "host/ErrorHandler.h"

namespace px {

namespace {

// Handles are the addresses of exactly these base types.
const MetaProcess* P(api_handle h) { return static_cast<const MetaProcess*>(h); }
ProcessImplementation* I(api_handle h) { return static_cast<ProcessImplementation*>(h); }
// Both overloads drop const because api_handle is not a pointer to const; nothing is changed
// through them here.
api_handle H(const ProcessImplementation* p) {
  return static_cast<api_handle>(const_cast<ProcessImplementation*>(p));
}
api_handle H(const ProcessInterface* p) {
  return static_cast<api_handle>(const_cast<ProcessInterface*>(p));
}
api_bool B(bool b) { return b ? 1 : 0; }

// Errors escaping an execution go to the console, never to a message box.
// A re-thrown FatalError leaves the switches as set here.
template <class R, class F>
R Execution(R neutral, F&& call) {
  // Both switches are saved first so the caller's settings come back afterwards. For example, a
  // caller with GUI output on and console off gets console on and GUI off during the call, then
  // GUI on and console off again.
  const bool console = Exception::IsConsoleOutputEnabled();
  const bool gui = Exception::IsGUIOutputEnabled();
  Exception::EnableConsoleOutput(true);
  Exception::EnableGUIOutput(false);
  R result = HandleErrors(neutral, std::forward<F>(call));
  Exception::EnableConsoleOutput(console);
  Exception::EnableGUIOutput(gui);
  return result;
}

// Adapts a call with no result: it is wrapped to return 0, with 0 as the neutral value, and the
// result is dropped.
template <class F>
void Execution(F&& call) {
  Execution(0, [&] {
    call();
    return 0;
  });
}

// Command lines and messages from other processes: escaped exceptions are
// written as plain console lines.
template <class R, class F>
R CommandExecution(R neutral, F&& call) {
  // Runs inside Execution, so the output switches are already set for the console when the catch
  // writes its line.
  return Execution(neutral, [&]() -> R {
    try {
      return call();
    } catch (const Exception& e) {
      // An Exception is caught here before HandleErrors sees it and is printed with its
      // FormatInfo() after the console tags shown; other thrown types still reach HandleErrors.
      Console().WriteLn(String("<end><cbr>") + e.FormatInfo());
      return neutral;
    }
  });
}

}  // namespace

// The const of the class's handle is cast away because InitializeClass() is called on a non-const
// MetaProcess.
void ProcessContextDispatcher::InitializeClass(api_handle process) {
  HandleErrors([=] { const_cast<MetaProcess*>(P(process))->InitializeClass(); });
}

api_handle ProcessContextDispatcher::Create(api_handle process) {
  return HandleErrors(api_handle(nullptr), [=] { return H(P(process)->Create()); });
}

// Deleted directly, outside HandleErrors, as the ProcessImplementation type that Create, Clone and
// TestClone hand out.
void ProcessContextDispatcher::Destroy(api_handle instance) { delete I(instance); }

api_handle ProcessContextDispatcher::Clone(api_handle instance) {
  // The copy is made by the MetaProcess the instance reports through Meta(); null after a handled
  // error.
  return HandleErrors(api_handle(nullptr), [=] {
    const ProcessImplementation* p = I(instance);
    return H(p->Meta()->Clone(*p));
  });
}

api_handle ProcessContextDispatcher::TestClone(api_handle instance) {
  return HandleErrors(api_handle(nullptr), [=] {
    const ProcessImplementation* p = I(instance);
    return H(p->Meta()->TestClone(*p));
  });
}

// Stored outside HandleErrors, and 1 is returned whatever the instance does with the handle.
api_bool ProcessContextDispatcher::SetServerHandle(api_handle instance, api_handle server) {
  I(instance)->SetServerHandle(server);
  return 1;
}

// Copies the src instance into dst; 0 comes back after a handled error.
api_bool ProcessContextDispatcher::Assign(api_handle dst, api_handle src) {
  return HandleErrors(api_bool(0), [=] {
    I(dst)->Assign(*I(src));
    return api_bool(1);
  });
}

api_bool ProcessContextDispatcher::Initialize(api_handle instance) {
  return HandleErrors(api_bool(0), [=] {
    I(instance)->Initialize();
    return api_bool(1);
  });
}

api_bool ProcessContextDispatcher::Validate(api_handle instance, char16_t* message,
                                            uint32_t capacity) {
  return Validation(message, capacity, [=](String& why) { return I(instance)->Validate(why); });
}

int32_t ProcessContextDispatcher::ProcessCommandLine(api_handle process, int32_t argc,
                                                     const char16_t** argv) {
  return CommandExecution(int32_t(0), [=] {
    // Copies the argc host strings into a vector before the call; an argc of 0 or below gives an
    // empty list. The int32_t result is 0 after a handled or caught error.
    std::vector<String> arguments;
    for (int32_t i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
    return int32_t(P(process)->ProcessCommandLine(arguments));
  });
}

api_bool ProcessContextDispatcher::EditPreferences(api_handle process) {
  return HandleErrors(api_bool(0), [=] { return B(P(process)->EditPreferences()); });
}

api_bool ProcessContextDispatcher::BrowseDocumentation(api_handle process) {
  return HandleErrors(api_bool(0), [=] { return B(P(process)->BrowseDocumentation()); });
}

api_bool ProcessContextDispatcher::PrefersGlobalExecution(api_handle process) {
  return HandleErrors(api_bool(0), [=] { return B(P(process)->PrefersGlobalExecution()); });
}

api_bool ProcessContextDispatcher::CanExecuteOnView(api_handle view, api_handle instance,
                                                    char16_t* message, uint32_t capacity) {
  return Validation(message, capacity,
                    [=](String& why) { return I(instance)->CanExecuteOn(View(view), why); });
}

api_bool ProcessContextDispatcher::IsMaskable(api_handle view, api_handle window,
                                              api_handle instance) {
  return HandleErrors(api_bool(0), [=] {
    return B(I(instance)->IsMaskable(View(view), ImageWindow(window)));
  });
}

api_bool ProcessContextDispatcher::IsHistoryUpdater(api_handle view, api_handle instance) {
  return HandleErrors(api_bool(0), [=] { return B(I(instance)->IsHistoryUpdater(View(view))); });
}

// Undo mode as the instance reports it; 0 after a handled error.
uint32_t ProcessContextDispatcher::UndoMode(api_handle view, api_handle instance) {
  return HandleErrors(uint32_t(0), [=] { return I(instance)->UndoMode(View(view)); });
}

api_bool ProcessContextDispatcher::BeforeExecution(api_handle view, api_handle instance) {
  // The view is built as a named View before the call; this step and the next two share
  // Execution's console-only error output.
  return Execution(api_bool(0), [=] {
    View v(view);
    return B(I(instance)->BeforeExecution(v));
  });
}

api_bool ProcessContextDispatcher::ExecuteOnView(api_handle view, api_handle instance) {
  return Execution(api_bool(0), [=] {
    View v(view);
    return B(I(instance)->ExecuteOn(v));
  });
}

void ProcessContextDispatcher::AfterExecution(api_handle view, api_handle instance) {
  Execution([=] {
    View v(view);
    I(instance)->AfterExecution(v);
  });
}

api_bool ProcessContextDispatcher::CanExecuteGlobal(api_handle instance, char16_t* message,
                                                    uint32_t capacity) {
  return Validation(message, capacity,
                    [=](String& why) { return I(instance)->CanExecuteGlobal(why); });
}

// The global counterparts of the view steps, with the same console-only error output.
api_bool ProcessContextDispatcher::BeforeGlobalExecution(api_handle instance) {
  return Execution(api_bool(0), [=] { return B(I(instance)->BeforeGlobalExecution()); });
}

api_bool ProcessContextDispatcher::ExecuteGlobal(api_handle instance) {
  return Execution(api_bool(0), [=] { return B(I(instance)->ExecuteGlobal()); });
}

void ProcessContextDispatcher::AfterGlobalExecution(api_handle instance) {
  Execution([=] { I(instance)->AfterGlobalExecution(); });
}

api_bool ProcessContextDispatcher::CanExecuteOnImage(api_handle image, api_handle instance,
                                                     char16_t* message, uint32_t capacity) {
  return Validation(message, capacity, [=](String& why) {
    return I(instance)->CanExecuteOn(ImageVariant(image), why);
  });
}

// Runs under the plain handler rather than Execution, so the output switches stay as the caller
// set them; hints arrive as an 8-bit string and are passed on as an IsoString.
api_bool ProcessContextDispatcher::ExecuteOnImage(api_handle image, api_handle instance,
                                                  const char* hints) {
  return HandleErrors(api_bool(0), [=] {
    ImageVariant v(image);
    return B(I(instance)->ExecuteOn(v, IsoString(hints)));
  });
}

api_handle ProcessContextDispatcher::DefaultInterface(api_handle process) {
  return HandleErrors(api_handle(nullptr), [=] { return H(P(process)->DefaultInterface()); });
}

api_handle ProcessContextDispatcher::SelectInterface(api_handle instance) {
  return HandleErrors(api_handle(nullptr), [=] { return H(I(instance)->SelectInterface()); });
}

// The host's interface handle is cast to the ProcessInterface it addresses.
api_bool ProcessContextDispatcher::IsValidInterface(api_handle instance, api_handle iface) {
  return HandleErrors(api_bool(0), [=] {
    return B(I(instance)->IsValidInterface(static_cast<const ProcessInterface*>(iface)));
  });
}

// BeforeReading and BeforeWriting return false both when the instance refuses and after a handled
// error.
api_bool ProcessContextDispatcher::BeforeReading(api_handle instance) {
  return HandleErrors(api_bool(0), [=] { return B(I(instance)->BeforeReading()); });
}

void ProcessContextDispatcher::AfterReading(api_handle instance) {
  HandleErrors([=] { I(instance)->AfterReading(); });
}

api_bool ProcessContextDispatcher::BeforeWriting(api_handle instance) {
  return HandleErrors(api_bool(0), [=] { return B(I(instance)->BeforeWriting()); });
}

void ProcessContextDispatcher::AfterWriting(api_handle instance) {
  HandleErrors([=] { I(instance)->AfterWriting(); });
}

// For messages from other processes, the instance id arrives as an 8-bit IsoString and the
// parameters as UTF-16 text; a caught Exception is printed and gives false.
api_bool ProcessContextDispatcher::IPCStart(api_handle process, uint32_t messageId,
                                            const char* instanceId, const char16_t* parameters) {
  return CommandExecution(api_bool(0), [=] {
    return B(P(process)->IPCStart(messageId, IsoString(instanceId), String(parameters)));
  });
}

// The parameters argument is unnamed and not passed on; only the message and instance ids reach
// IPCStop().
api_bool ProcessContextDispatcher::IPCStop(api_handle process, uint32_t messageId,
                                           const char* instanceId, const char16_t*) {
  return CommandExecution(api_bool(0),
                          [=] { return B(P(process)->IPCStop(messageId, IsoString(instanceId))); });
}

api_bool ProcessContextDispatcher::IPCSetParameters(api_handle process, uint32_t messageId,
                                                    const char* instanceId,
                                                    const char16_t* parameters) {
  return CommandExecution(api_bool(0), [=] {
    return B(P(process)->IPCSetParameters(messageId, IsoString(instanceId), String(parameters)));
  });
}

// The status comes back as an int32_t, 0 after a caught or handled error; like IPCStop, this
// routine ignores the parameters argument.
int32_t ProcessContextDispatcher::IPCStatus(api_handle process, uint32_t messageId,
                                            const char* instanceId, const char16_t*) {
  return CommandExecution(int32_t(0), [=] {
    return int32_t(P(process)->IPCStatus(messageId, IsoString(instanceId)));
  });
}

}  // namespace px
