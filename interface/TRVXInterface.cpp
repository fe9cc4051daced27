// The panel's operations for the host and the synchronisation of its controls
// with the working instance; the output options and the section toggles.
#include "interface/TRVXInterface.h"

#include <memory>

#include "core/Exception.h"
#include "gui/FileDialog.h"
#include "gui/Font.h"
#include "gui/Scaling.h"
#include "interface/GUIData.h"
#include "process/TRVXProcess.h"

namespace px {

TRVXInterface::TRVXInterface() : instance(TheTRVXProcess) { TheTRVXInterface = this; }

TRVXInterface::~TRVXInterface() {
  GUI.reset();
  if (TheTRVXInterface == this) TheTRVXInterface = nullptr;
}

IsoString TRVXInterface::Id() const { return "TRVXnml"; }

MetaProcess* TRVXInterface::Process() const { return TheTRVXProcess; }

String TRVXInterface::IconImageSVGFile() const { return "@module_icons_dir/TRVXnml.svg"; }

// Apply, global execution, reset and new instance: no view execution control.
uint32_t TRVXInterface::Features() const { return 0x001 | 0x004 | 0x080 | 0x800; }

void TRVXInterface::ApplyInstance() const { instance.LaunchOnCurrentView(); }

void TRVXInterface::ResetInstance() {
  TRVXInstance defaults(TheTRVXProcess);
  ImportProcess(defaults);
}

bool TRVXInterface::Launch(const MetaProcess& process, const ProcessImplementation*, bool& dynamic,
                           unsigned&) {
  if (GUI == nullptr) {
    GUI = std::make_unique<GUIData>(*this);
    SetWindowTitle("TRVXnml");
    UpdateControls();
  }
  dynamic = false;
  return &process == TheTRVXProcess;
}

ProcessImplementation* TRVXInterface::NewProcess() const { return new TRVXInstance(instance); }

bool TRVXInterface::ValidateProcess(const ProcessImplementation& p, String& whyNot) const {
  if (dynamic_cast<const TRVXInstance*>(&p) != nullptr) return true;
  whyNot = "Not a TRVXnml instance.";
  return false;
}

bool TRVXInterface::ImportProcess(const ProcessImplementation& p) {
  instance.Assign(p);
  if (GUI != nullptr) UpdateControls();
  return true;
}

void TRVXInterface::UpdateControls() {
  UpdateTargetImagesList();
  GUI->OutputDirectory_Edit.SetText(instance.outputDirectory);
  GUI->OverwriteExistingFiles_CheckBox.SetChecked(instance.overwriteExistingFiles != 0);
  GUI->UseWeightPostfix_CheckBox.SetChecked(instance.useWeightPostfix != 0);
}

void TRVXInterface::e_OutputFilesClick(Button& sender, bool checked) {
  if (sender == GUI->OutputDirectory_ToolButton) {
    GetDirectoryDialog d;
    d.SetCaption("TRVXnml: Select Output Directory");
    if (d.Execute()) {
      instance.outputDirectory = d.Directory();
      GUI->OutputDirectory_Edit.SetText(instance.outputDirectory);
    }
  } else if (sender == GUI->OverwriteExistingFiles_CheckBox) {
    instance.overwriteExistingFiles = checked ? 1 : 0;
  } else if (sender == GUI->UseWeightPostfix_CheckBox) {
    instance.useWeightPostfix = checked ? 1 : 0;
  }
}

void TRVXInterface::e_EditCompleted(Edit& sender) {
  try {
    const String text = sender.Text().Trimmed();
    if (sender == GUI->OutputDirectory_Edit) instance.outputDirectory = text;
    sender.SetText(text);
  } catch (...) {
    // Show the user where the problem is before the error is reported.
    sender.SelectAll();
    sender.Focus();
    throw;
  }
}

void TRVXInterface::e_ToggleSection(SectionBar&, Control&, bool start) {
  TreeBox& list = GUI->TargetImages_TreeBox;
  if (start) {
    // Re-fitting the window must neither squeeze nor stretch the list.
    list.SetFixedHeight(list.Height());
    return;
  }
  list.SetMinHeight(RoundTiesToEven(8.125 * Font().PixelHeight()));
  list.SetMaxHeight(kNoMaximumSize);
  if (GUI->TargetImages_Control.IsVisible()) {
    // The list is open: the user may make the window taller or shorter.
    SetMinHeight(0);
    SetMaxHeight(kNoMaximumSize);
  } else {
    SetFixedHeight(Height());
  }
}

}  // namespace px
