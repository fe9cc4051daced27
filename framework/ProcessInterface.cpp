/*
 * Announces an interface to the host and supplies its default behaviour. PerformAPIDefinitions
 * sends one definition sequence, choosing which InterfaceDispatcher routines to register from the
 * interface's flags and overrides. After that the host reaches the interface only through those
 * routines. The default apply actions build a temporary instance with NewProcess and launch it.
 * Window geometry is kept in the host settings under a per-interface key: SaveGeometry writes it,
 * and RestoreGeometry reapplies it or centres the window when any value is missing.
 */
#include "framework/ProcessInterface.h"

#include <memory>

#include "core/Exception.h"
#include "framework/APIDefinition.h"
#include "framework/InterfaceDispatcher.h"
#include "framework/MetaModule.h"
#include "framework/MetaProcess.h"
#include "framework/ProcessImplementation.h"
#include "host/Settings.h"

namespace px {

namespace {
// Runs inside the constructor's initialiser list before MetaObject is built, so a missing module
// object throws before any parent link is made.
MetaObject* RequireModule() {
  if (Module == nullptr)
    throw Error(
        "ProcessInterface: Module not initialized - illegal ProcessInterface instantiation");
  return Module;
}
}  // namespace

// The Control starts with a borrowed, empty handle; the host's tool window is attached later
// through AttachWindow.
ProcessInterface::ProcessInterface() : MetaObject(RequireModule()), Control(Borrowed{}) {}

void ProcessInterface::PerformAPIDefinitions() const {
  using D = InterfaceDispatcher;
  TRVX_DEFINE(InterfaceDefinition, EnterInterfaceDefinitionContext);
  // The interface's own address is the handle given to the host here, next to its identifier.
  TRVX_DEFINE(InterfaceDefinition, BeginInterfaceDefinition,
              static_cast<api_handle>(const_cast<ProcessInterface*>(this)), Id().c_str());
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceVersion, Version());
  // Trimming first means aliases made only of whitespace produce no alias call at all.
  const IsoString aliases = Aliases().Trimmed();
  if (!aliases.IsEmpty())
    TRVX_DEFINE(InterfaceDefinition, SetInterfaceAliasIdentifiers, aliases.c_str());
  const String description = Description();
  if (!description.IsEmpty())
    TRVX_DEFINE(InterfaceDefinition, SetInterfaceDescription, description.c_str());

  // The first icon source present wins.
  const IsoString svg = IconImageSVG();
  const String svgFile = IconImageSVGFile();
  const String imageFile = IconImageFile();
  // An inline XPM is preferred to an image file, so an interface that supplies both is defined
  // with the XPM.
  if (!svg.IsEmpty())
    TRVX_DEFINE(InterfaceDefinition, SetInterfaceIconSVG, svg.c_str());
  else if (!svgFile.IsEmpty())
    TRVX_DEFINE(InterfaceDefinition, SetInterfaceIconSVGFile, svgFile.c_str());
  else if (IconImageXPM() != nullptr)
    TRVX_DEFINE(InterfaceDefinition, SetInterfaceIconImage, IconImageXPM());
  else if (!imageFile.IsEmpty())
    TRVX_DEFINE(InterfaceDefinition, SetInterfaceIconImageFile, imageFile.c_str());

  TRVX_DEFINE(InterfaceDefinition, SetInterfaceFeatures, Features(), 0);

  TRVX_DEFINE(InterfaceDefinition, SetInterfaceInitializationRoutine, &D::Initialize);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceLaunchRoutine, &D::Launch);
  // The test-instantiation routine is registered only for an instance generator that also
  // distinguishes test instances.
  if (IsInstanceGenerator()) {
    TRVX_DEFINE(InterfaceDefinition, SetInterfaceProcessInstantiationRoutine, &D::NewProcess);
    if (DistinguishesTestInstances())
      TRVX_DEFINE(InterfaceDefinition, SetInterfaceProcessTestInstantiationRoutine,
                  &D::NewTestProcess);
  }
  // Validation is offered only together with import, and import is registered without validation
  // unless RequiresInstanceValidation() says otherwise.
  if (CanImportInstances()) {
    if (RequiresInstanceValidation())
      TRVX_DEFINE(InterfaceDefinition, SetInterfaceProcessValidationRoutine, &D::ValidateProcess);
    TRVX_DEFINE(InterfaceDefinition, SetInterfaceProcessImportRoutine, &D::ImportProcess);
  }
  // From here to the end, every routine is registered for each interface regardless of its flags.
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceApplyRoutine, &D::ApplyInstance);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceApplyGlobalRoutine, &D::ApplyInstanceGlobal);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceExecuteRoutine, &D::Execute);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceCancelRoutine, &D::Cancel);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceBrowseDocumentationRoutine,
              &D::BrowseDocumentation);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceRealTimePreviewUpdatedRoutine,
              &D::RealTimePreviewUpdated);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceTrackViewUpdatedRoutine, &D::TrackViewUpdated);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceEditPreferencesRoutine, &D::EditPreferences);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceResetRoutine, &D::ResetInstance);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceRealTimeUpdateQueryRoutine,
              &D::RequiresRealTimePreviewUpdate);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceRealTimeGenerationFlagsRoutine,
              &D::RealTimeGenerationFlags);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceRealTimeGenerationRoutine,
              &D::GenerateRealTimePreview);
  TRVX_DEFINE(InterfaceDefinition, SetInterfaceRealTimeCancelRoutine, &D::CancelRealTimePreview);

  TRVX_DEFINE(InterfaceDefinition, EndInterfaceDefinition);
  TRVX_DEFINE(InterfaceDefinition, ExitInterfaceDefinitionContext);
}

bool ProcessInterface::Launch(const MetaProcess& process, const ProcessImplementation*,
                              bool& dynamic, unsigned&) {
  dynamic = false;
  // Acceptance is by address: a MetaProcess other than the object Process() returns is declined,
  // even if it describes the same process.
  return &process == Process();
}

bool ProcessInterface::ValidateProcess(const ProcessImplementation&, String&) const { return true; }

bool ProcessInterface::ImportProcess(const ProcessImplementation&) { return false; }

void ProcessInterface::ApplyInstance() const {
  // The unique_ptr destroys the instance once the launch call returns, and the default
  // NewProcess() returns null, so nothing is launched. The launch result is ignored.
  std::unique_ptr<ProcessImplementation> instance(NewProcess());
  if (instance != nullptr) instance->LaunchOnCurrentView();
}

void ProcessInterface::ApplyInstanceGlobal() const {
  std::unique_ptr<ProcessImplementation> instance(NewProcess());
  if (instance != nullptr) instance->LaunchGlobal();
}

bool ProcessInterface::BrowseDocumentation() const {
  const MetaProcess* process = Process();
  return process != nullptr && process->BrowseDocumentation();
}

// For an Id() of "Foo" this gives "Interfaces/Foo/Geometry/", to which the four value names are
// appended.
String ProcessInterface::GeometryKey() const { return "Interfaces/" + String(Id()) + "/Geometry/"; }

void ProcessInterface::SaveGeometry() const {
  const String key = GeometryKey();
  // Position and client size are stored, so Width and Height describe the client area and not the
  // outer frame.
  const Point position = Position();
  const Rect client = ClientRect();
  Settings::WriteInteger(key + "Left", position.x);
  Settings::WriteInteger(key + "Top", position.y);
  Settings::WriteInteger(key + "Width", client.Width());
  Settings::WriteInteger(key + "Height", client.Height());
}

void ProcessInterface::RestoreGeometry() {
  const String key = GeometryKey();
  int left = 0, top = 0, width = 0, height = 0;
  // The && chain stops at the first value that cannot be read, so a partly saved geometry counts
  // as unsaved.
  const bool saved = Settings::ReadInteger(key + "Left", left) &&
                     Settings::ReadInteger(key + "Top", top) &&
                     Settings::ReadInteger(key + "Width", width) &&
                     Settings::ReadInteger(key + "Height", height);
  if (saved) {
    const Size minimum = MinSize();
    const Size maximum = MaxSize();
    const Rect client = ClientRect();
    int w = client.Width(), h = client.Height();
    bool resize = false;
    // A dimension whose minimum equals its maximum is fixed and keeps its current size. With min
    // and max width both 300, a saved width of 500 is ignored.
    if (minimum.width != maximum.width && width != w) {
      w = width;
      resize = true;
    }
    if (minimum.height != maximum.height && height != h) {
      h = height;
      resize = true;
    }
    // Both dimensions are gathered first so that the window is resized at most once.
    if (resize) Resize(w, h);
    const Point position = Position();
    if (position.x != left || position.y != top) Move(left, top);
    return;
  }
  const Rect client = ClientRect();
  // With centre x 960 and client width 401, the left edge is 960 - 200 = 760, because integer
  // halving rounds down.
  Move(Settings::GlobalInteger("Workspace/PrimaryScreenCenterX") - client.Width() / 2,
       Settings::GlobalInteger("Workspace/PrimaryScreenCenterY") - client.Height() / 2);
}

}  // namespace px
