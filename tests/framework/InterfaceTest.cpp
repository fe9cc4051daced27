// ProcessInterface: its definition sequence, the routines of
// InterfaceDispatcher, the window geometry kept in the host's settings, and
// the unload bookkeeping that saves it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "framework/InterfaceDispatcher.h"
#include "framework/ModuleContextDispatcher.h"
#include "host/APIInterface.h"
#include "tests/support/FakeWidgetHost.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestDescriptors.h"

namespace px {
namespace {

using test::BareInstance;
using test::BareInterface;
using test::BareProcess;
using test::ModuleScope;
using trvx::test::FakeObject;
using trvx::test::FakeWidgetHost;
using trvx::test::RecordingHost;
using ID = InterfaceDispatcher;
using Names = std::vector<std::string>;

// An interface whose published properties and flags are fields, and which
// records what the dispatcher asks of it.
struct ConfigurableInterface : BareInterface {
  using BareInterface::BareInterface;
  // Icon and text sources. An empty value sends no call, and the definition cases show which
  // source wins when several are set.
  IsoString aliases, svg;
  String description, svgFile, imageFile;
  const char** xpm = nullptr;
  // Generator and imports default to on, so the default definition registers the instantiation and
  // import routines.
  bool generator = true, imports = true, testInstances = false, validation = false;
  // Optional call log; Note ignores notes while it is null.
  std::vector<std::string>* log = nullptr;
  // When set, replaces the inherited Launch, so a test can make it throw.
  std::function<bool()> launch;
  std::function<ProcessImplementation*()> make = [] { return nullptr; };
  // Empty means the instance is valid; otherwise it is the refusal reason.
  String whyNot;

  IsoString Aliases() const override { return aliases; }
  String Description() const override { return description; }
  IsoString IconImageSVG() const override { return svg; }
  String IconImageSVGFile() const override { return svgFile; }
  const char** IconImageXPM() const override { return xpm; }
  String IconImageFile() const override { return imageFile; }
  bool IsInstanceGenerator() const override { return generator; }
  bool CanImportInstances() const override { return imports; }
  bool DistinguishesTestInstances() const override { return testInstances; }
  bool RequiresInstanceValidation() const override { return validation; }
  void Note(const std::string& what) const {
    if (log != nullptr) log->push_back(what);
  }
  void Initialize() override { Note("initialize"); }
  // Notes every launch, refused or not, before deciding.
  bool Launch(const MetaProcess& p, const ProcessImplementation* i, bool& dynamic,
              unsigned& flags) override {
    Note("launch");
    if (launch) return launch();
    return BareInterface::Launch(p, i, dynamic, flags);
  }
  ProcessImplementation* NewProcess() const override { return make(); }
  bool ValidateProcess(const ProcessImplementation&, String& why) const override {
    why = whyNot;
    return whyNot.IsEmpty();
  }
  void LoadSettings() override { Note("load settings"); }
  void SaveSettings() const override { Note("save settings"); }
};

// Turns each logged definition call into its short name. The first 20 characters are the
// "InterfaceDefinition/" prefix, and a leading "SetInterface" (12 characters) is also removed, so
// "InterfaceDefinition/SetInterfaceVersion(256)" becomes "Version".
Names InterfaceCalls(const RecordingHost& host) {
  Names names;
  for (const std::string& call : host.CallsOf("InterfaceDefinition/")) {
    std::string name = call.substr(20, call.find('(') - 20);
    if (name.rfind("SetInterface", 0) == 0) name = name.substr(12);
    names.push_back(name);
  }
  return names;
}

// Registered in every case below, after the flag-driven routines.
const Names kAlwaysRoutines = {"ApplyRoutine",
                               "ApplyGlobalRoutine",
                               "ExecuteRoutine",
                               "CancelRoutine",
                               "BrowseDocumentationRoutine",
                               "RealTimePreviewUpdatedRoutine",
                               "TrackViewUpdatedRoutine",
                               "EditPreferencesRoutine",
                               "ResetRoutine",
                               "RealTimeUpdateQueryRoutine",
                               "RealTimeGenerationFlagsRoutine",
                               "RealTimeGenerationRoutine",
                               "RealTimeCancelRoutine"};

// Builds the expected order: context and definition openers, version, the property calls, the two
// routines always sent first, the flag-driven routines, the fixed routines and the closers.
Names Sequence(const Names& properties, const Names& optionalRoutines) {
  Names names = {"EnterInterfaceDefinitionContext", "BeginInterfaceDefinition", "Version"};
  names.insert(names.end(), properties.begin(), properties.end());
  names.insert(names.end(), {"InitializationRoutine", "LaunchRoutine"});
  names.insert(names.end(), optionalRoutines.begin(), optionalRoutines.end());
  names.insert(names.end(), kAlwaysRoutines.begin(), kAlwaysRoutines.end());
  names.insert(names.end(), {"EndInterfaceDefinition", "ExitInterfaceDefinitionContext"});
  return names;
}

TEST(InterfaceDefinition, SendsWhatTheFlagsAndPropertiesCallFor) {
  const char* xpm[] = {"1 1 1 1", "a c #000000", "a", nullptr};
  struct Case {
    const char* what;
    std::function<void(ConfigurableInterface&)> configure;
    Names expected;
  };
  // Every case sends one Features call with identical arguments; the flags under test change only
  // which routines are registered.
  const Case cases[] = {
      {"defaults", [](ConfigurableInterface&) {},
       Sequence({"Features"}, {"ProcessInstantiationRoutine", "ProcessImportRoutine"})},
      {"aliases and description",
       [](ConfigurableInterface& i) {
         // Trimmed of surrounding whitespace before sending. A value that is only whitespace, as
         // in the next case, sends no AliasIdentifiers call.
         i.aliases = " \tOld,Older\n";
         i.description = "<p>d</p>";
       },
       Sequence({"AliasIdentifiers", "Description", "Features"},
                {"ProcessInstantiationRoutine", "ProcessImportRoutine"})},
      {"blank aliases", [](ConfigurableInterface& i) { i.aliases = " \t\r\n"; },
       Sequence({"Features"}, {"ProcessInstantiationRoutine", "ProcessImportRoutine"})},
      {"inline SVG first",
       [&](ConfigurableInterface& i) {
         // With inline SVG present, neither the SVG file nor the XPM image is sent.
         i.svg = "<svg/>";
         i.svgFile = "f.svg";
         i.xpm = xpm;
       },
       Sequence({"IconSVG", "Features"},
                {"ProcessInstantiationRoutine", "ProcessImportRoutine"})},
      {"SVG file before images",
       [&](ConfigurableInterface& i) {
         i.svgFile = "f.svg";
         i.xpm = xpm;
         i.imageFile = "f.png";
       },
       Sequence({"IconSVGFile", "Features"},
                {"ProcessInstantiationRoutine", "ProcessImportRoutine"})},
      {"inline image before image file",
       [&](ConfigurableInterface& i) {
         // The XPM image wins over the image file.
         i.xpm = xpm;
         i.imageFile = "f.png";
       },
       Sequence({"IconImage", "Features"},
                {"ProcessInstantiationRoutine", "ProcessImportRoutine"})},
      {"image file", [](ConfigurableInterface& i) { i.imageFile = "f.png"; },
       Sequence({"IconImageFile", "Features"},
                {"ProcessInstantiationRoutine", "ProcessImportRoutine"})},
      {"test instances and validation",
       [](ConfigurableInterface& i) {
         i.testInstances = true;
         i.validation = true;
       },
       Sequence({"Features"}, {"ProcessInstantiationRoutine", "ProcessTestInstantiationRoutine",
                               "ProcessValidationRoutine", "ProcessImportRoutine"})},
      {"no generator, no import",
       [](ConfigurableInterface& i) {
         // Without a generator, no instantiation, test-instantiation or validation routine is sent
         // even with their flags set. Without imports, no import routine is sent.
         i.generator = false;
         i.testInstances = true;
         i.imports = false;
         i.validation = true;
       },
       Sequence({"Features"}, {})},
  };
  for (const Case& c : cases) {
    // A fresh host and module for each case. The host is bound before the scope, so the
    // interface's calls are recorded.
    RecordingHost host;
    host.Bind();
    ModuleScope scope;
    auto* iface = new ConfigurableInterface;
    c.configure(*iface);
    iface->PerformAPIDefinitions();
    EXPECT_EQ(InterfaceCalls(host), c.expected) << c.what;
    const std::string handle = RecordingHost::Text(static_cast<ProcessInterface*>(iface));
    EXPECT_EQ(host.CallsOf("InterfaceDefinition/BeginInterfaceDefinition"),
              Names{"InterfaceDefinition/BeginInterfaceDefinition(" + handle + ", \"Bare\")"});
    EXPECT_EQ(host.CallsOf("InterfaceDefinition/SetInterfaceFeatures"),
              Names{"InterfaceDefinition/SetInterfaceFeatures(2179, 0)"});
    EXPECT_EQ(host.CallsOf("InterfaceDefinition/SetInterfaceVersion"),
              Names{"InterfaceDefinition/SetInterfaceVersion(256)"});
  }
}

TEST(InterfaceDefinition, ARefusedCallStopsTheSequence) {
  RecordingHost host;
  host.Bind();
  ModuleScope scope;
  auto* iface = new BareInterface;
  host.failing = "InterfaceDefinition/SetInterfaceFeatures";
  try {
    iface->PerformAPIDefinitions();
    ADD_FAILURE() << "no exception";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), String("SetInterfaceFeatures(): API function error"));
  }
  // The initialization routine, the next call after Features in the sequence, was never
  // registered.
  EXPECT_TRUE(host.CallsOf("InterfaceDefinition/SetInterfaceInitializationRoutine").empty());
}

// Interfaces driven through the dispatcher over a fake widget host.
class InterfaceDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Bind();
    // The settings calls carry this handle, which UnloadSavesTheGeometryOfLaunchedInterfacesOnly
    // checks.
    SetModuleHandle(&moduleHandle);
    process = new BareProcess;
    iface = new ConfigurableInterface(process);
    iface->log = &log;
    window = host.CreateWindow();
  }
  // Clears the module handle so it does not outlive the fixture's moduleHandle.
  void TearDown() override { SetModuleHandle(nullptr); }
  // Interface handles are the address of the ProcessInterface subobject, so the cast goes through
  // that base first.
  api_handle H() { return static_cast<api_handle>(static_cast<ProcessInterface*>(iface)); }
  // The window as the module's sizer would leave it: a client area of w x h.
  void Size(int w, int h, bool fixed) {
    window->width = w;
    window->height = h;
    if (fixed) {
      window->minWidth = window->maxWidth = w;
      window->minHeight = window->maxHeight = h;
    }
  }
  api_bool Launch(api_handle p = nullptr) {
    // Sentinels showing whether the dispatcher writes each output. A refused launch leaves dynamic
    // at 7; an accepted one sets it to 0 and leaves flags at 0x55.
    api_bool dynamic = 7;
    uint32_t flags = 0x55;
    api_bool ok = ID::Launch(H(), p, nullptr, &dynamic, &flags);
    lastDynamic = dynamic;
    lastFlags = flags;
    return ok;
  }

  FakeWidgetHost host;
  ModuleScope scope;
  int moduleHandle = 0;
  BareProcess* process = nullptr;
  ConfigurableInterface* iface = nullptr;
  FakeObject* window = nullptr;
  std::vector<std::string> log;
  api_bool lastDynamic = 0;
  uint32_t lastFlags = 0;
};

TEST_F(InterfaceDispatch, InitialisationTakesTheHostsWindow) {
  EXPECT_EQ(ID::Initialize(H(), window), 1);
  EXPECT_EQ(iface->Handle(), window);
  EXPECT_EQ(log, (Names{"initialize"}));
  delete iface;
  // The interface uses the window handed in by Initialize but must not release it when deleted.
  EXPECT_FALSE(window->released) << "the host's window was released";
}

TEST_F(InterfaceDispatch, TheFirstCountedLaunchLoadsSettingsAndCentresTheWindow) {
  ID::Initialize(H(), window);
  Size(301, 201, true);
  BareProcess other;
  // A descriptor of another process is refused: the result is 0 and the launch is not counted,
  // though the interface's Launch still runs (the first "launch" in the log).
  EXPECT_EQ(Launch(&other), 0);
  EXPECT_EQ(lastDynamic, 7) << "a refused launch handed back its flags";
  EXPECT_EQ(iface->LaunchCount(), 0u);

  EXPECT_EQ(Launch(), 1) << "no descriptor: the interface's own process";
  EXPECT_EQ(lastDynamic, 0);
  EXPECT_EQ(lastFlags, 0x55u);
  // Settings are loaded once, right after the first counted launch.
  EXPECT_EQ(iface->LaunchCount(), 1u);
  // Centred, with integer halves: x = 1000 - 301 / 2 = 850 and y = 600 - 201 / 2 = 500, since no
  // geometry is saved.
  EXPECT_EQ(window->x, 1000 - 150);
  EXPECT_EQ(window->y, 600 - 100);

  // Moved by hand, and the second counted launch must leave it there.
  window->x = 5;
  EXPECT_EQ(Launch(process), 1);
  EXPECT_EQ(iface->LaunchCount(), 2u);
  EXPECT_EQ(window->x, 5) << "a later launch placed the window again";
  EXPECT_EQ(log, (Names{"initialize", "launch", "launch", "load settings", "launch"}));
}

TEST_F(InterfaceDispatch, SavedGeometryRestoresTheSizeOnlyInFreeDimensions) {
  struct Case {
    const char* what;
    bool fixedWidth, fixedHeight;
    std::vector<int> saved;  // left, top, width, height; fewer: some missing
    std::vector<int> expected;  // x, y, width, height
  };
  // Only free dimensions take the saved size. Positions are restored as saved, even when negative.
  // With a key missing (here Height) the saved values are ignored, and the window is centred at
  // 850, 500 with its size unchanged.
  const Case cases[] = {
      {"fixed window: moved only", true, true, {10, -20, 500, 400}, {10, -20, 300, 200}},
      {"free height", true, false, {10, 20, 500, 400}, {10, 20, 300, 400}},
      {"free both", false, false, {-3000, 20, 500, 400}, {-3000, 20, 500, 400}},
      {"one value missing: centred", false, false, {10, 20, 500}, {850, 500, 300, 200}},
  };
  for (const Case& c : cases) {
    iface = new ConfigurableInterface(process);
    window = host.CreateWindow();
    ID::Initialize(H(), window);
    Size(300, 200, false);
    if (c.fixedWidth) window->minWidth = window->maxWidth = 300;
    if (c.fixedHeight) window->minHeight = window->maxHeight = 200;
    // Cleared and refilled per case, so no key from an earlier case leaks in.
    host.settings.clear();
    const char16_t* keys[] = {u"Left", u"Top", u"Width", u"Height"};
    for (size_t k = 0; k < c.saved.size(); ++k)
      host.settings[std::u16string(u"Interfaces/Bare/Geometry/") + keys[k]] = c.saved[k];
    // Clearing the log limits the SetControlSize count to this launch.
    host.calls.clear();
    ASSERT_EQ(Launch(), 1) << c.what;
    EXPECT_EQ((std::vector<int>{window->x, window->y, window->width, window->height}), c.expected)
        << c.what;
    EXPECT_LE(host.CallsOf("Control/SetControlSize").size(), 1u) << c.what;
    delete iface;
  }
}

TEST_F(InterfaceDispatch, AnUnmovedWindowStaysAndAutoGeometryCanBeOff) {
  ID::Initialize(H(), window);
  Size(300, 200, true);
  window->x = 10;
  window->y = 20;
  for (const char16_t* k : {u"Left", u"Top", u"Width", u"Height"})
    host.settings[std::u16string(u"Interfaces/Bare/Geometry/") + k] = k[0] == u'L' ? 10 : 20;
  ASSERT_EQ(Launch(), 1);
  // A window already at the saved place is not repositioned.
  EXPECT_TRUE(host.CallsOf("Control/SetControlPosition").empty());

  iface->EnableAutoSaveGeometry(false);
  iface = new ConfigurableInterface(process);
  // With auto geometry off, a launch neither reads the settings nor positions the window, not even
  // to centre it.
  iface->EnableAutoSaveGeometry(false);
  ID::Initialize(H(), host.CreateWindow());
  host.calls.clear();
  ASSERT_EQ(Launch(), 1);
  EXPECT_TRUE(host.CallsOf("Global/ReadSettingsInteger").empty());
  EXPECT_TRUE(host.CallsOf("Control/SetControlPosition").empty());
}

TEST_F(InterfaceDispatch, AnErrorInALaunchIsReportedAndNotCounted) {
  // The override throws; the dispatcher prints the error and returns 0 without counting the
  // launch.
  iface->launch = []() -> bool { throw Error("no window for you"); };
  EXPECT_EQ(Launch(), 0);
  EXPECT_EQ(iface->LaunchCount(), 0u);
  EXPECT_NE(host.console.find("*** Error: no window for you"), std::string::npos);
}

// An instance that notes its own destruction.
struct Probe : BareInstance {
  Probe(const MetaProcess* p, int* destroyed) : BareInstance(p), destroyed_(destroyed) {}
  ~Probe() override { ++*destroyed_; }
  int* destroyed_;
};

TEST_F(InterfaceDispatch, NewInstancesCarryTheirProcessHandle) {
  api_handle p = &moduleHandle;
  // With no instance made, the out-parameter is overwritten with null rather than left at its
  // prior value.
  EXPECT_EQ(ID::NewProcess(H(), &p), nullptr);
  EXPECT_EQ(p, nullptr);

  int destroyed = 0;
  iface->make = [&] { return new Probe(process, &destroyed); };
  api_handle made = ID::NewProcess(H(), &p);
  ASSERT_NE(made, nullptr);
  // For a made instance, the out-parameter receives the handle of the instance's process.
  EXPECT_EQ(p, process->Handle());
  // The returned handle is the instance's ProcessImplementation*, so deleting through that base
  // runs Probe's destructor.
  delete static_cast<ProcessImplementation*>(made);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(InterfaceDispatch, ValidationCopiesTheReasonIntoTheHostsBuffer) {
  BareInstance instance(process);
  std::u16string buffer(16, u'#');
  // An accepted instance leaves the buffer untouched.
  EXPECT_EQ(ID::ValidateProcess(H(), &instance, buffer.data(), 16), 1);
  EXPECT_EQ(buffer, std::u16string(16, u'#'));
  iface->whyNot = "Not a Bare instance.";
  // With a buffer size of 8, the reason is cut to 7 characters plus a terminator: "Not a B".
  EXPECT_EQ(ID::ValidateProcess(H(), &instance, buffer.data(), 8), 0);
  EXPECT_EQ(std::u16string(buffer.c_str()), u"Not a B");
}

TEST_F(InterfaceDispatch, ApplyRoutinesLaunchANewInstanceAndDestroyIt) {
  int destroyed = 0;
  ProcessImplementation* made = nullptr;
  iface->make = [&] { return made = new Probe(process, &destroyed); };
  // The new instance is launched through the host with 2 here and 3 for ApplyInstance below, then
  // destroyed.
  ID::ApplyInstanceGlobal(H());
  const std::string expected = "Global/LaunchProcessInstance(" + RecordingHost::Text(process) +
                               ", " + RecordingHost::Text(made) + ", ";
  EXPECT_EQ(host.CallsOf("Global/LaunchProcessInstance"), Names{expected + "2, 0)"});
  EXPECT_EQ(destroyed, 1);
  host.calls.clear();
  ID::ApplyInstance(H());
  EXPECT_EQ(host.CallsOf("Global/LaunchProcessInstance").size(), 1u);
  EXPECT_NE(host.calls.back().find(", 3, 0)"), std::string::npos) << host.calls.back();
  EXPECT_EQ(destroyed, 2);

  // No instance means no launch call.
  iface->make = [] { return nullptr; };
  host.calls.clear();
  ID::ApplyInstanceGlobal(H());
  EXPECT_TRUE(host.CallsOf("Global/LaunchProcessInstance").empty());
}

TEST_F(InterfaceDispatch, UnloadSavesTheGeometryOfLaunchedInterfacesOnly) {
  ID::Initialize(H(), window);
  Size(640, 480, true);
  ASSERT_EQ(Launch(), 1);
  // The position unload must save; Width and Height come from the fixed 640 x 480 client area.
  window->x = -7;
  window->y = 33;
  // Never launched, so unload must neither save its geometry nor call its SaveSettings.
  auto* never = new ConfigurableInterface(process);
  never->log = &log;
  host.settings.clear();
  log.clear();
  ModuleContextDispatcher::OnUnload();
  const std::map<std::u16string, int> saved = {{u"Interfaces/Bare/Geometry/Left", -7},
                                               {u"Interfaces/Bare/Geometry/Top", 33},
                                               {u"Interfaces/Bare/Geometry/Width", 640},
                                               {u"Interfaces/Bare/Geometry/Height", 480}};
  EXPECT_EQ(host.settings, saved);
  EXPECT_EQ(log, Names{"save settings"}) << "only the launched interface saves its settings";
  // Each settings write names the module handle set in SetUp.
  for (void* module : host.settingsModules) EXPECT_EQ(module, &moduleHandle);

  // With auto geometry off no geometry is written, yet SaveSettings is still called.
  iface->EnableAutoSaveGeometry(false);
  host.settings.clear();
  log.clear();
  ModuleContextDispatcher::OnUnload();
  EXPECT_TRUE(host.settings.empty());
  EXPECT_EQ(log, Names{"save settings"});
}

TEST_F(InterfaceDispatch, AFailedGeometryWriteIsReportedWithItsKey) {
  ID::Initialize(H(), window);
  ASSERT_EQ(Launch(), 1);
  // The report names the key whose write failed, here Left.
  host.settingsWriteFails = true;
  ModuleContextDispatcher::OnUnload();
  EXPECT_NE(host.console.find("Settings: Error writing local integer data: "
                              "Interfaces/Bare/Geometry/Left"),
            std::string::npos)
      << host.console;
}

}  // namespace
}  // namespace px
