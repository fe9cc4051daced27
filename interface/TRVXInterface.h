// The interface panel of the TRVXnml process: the tool window through which a
// user fills in a TRVXnml instance (the target images and the output options)
// and runs it. The panel edits its own working instance; every change made in
// it is written there at once, and the host takes copies through NewProcess.
//
// One object, created at installation right after the process; it sets
// TheTRVXInterface. The controls (GUIData) are built by the first launch and
// live until the interface is destroyed. Host calls reach it only through
// the routines of InterfaceDispatcher, on the host's user-interface thread.
#ifndef TRVX_INTERFACE_TRVXINTERFACE_H
#define TRVX_INTERFACE_TRVXINTERFACE_H

#include <memory>

#include "framework/ProcessInterface.h"
#include "gui/TreeBox.h"
#include "process/TRVXInstance.h"

namespace px {

class Button;
class Edit;
class SectionBar;

class TRVXInterface : public ProcessInterface {
 public:
  class GUIData;

  // The working instance starts with the parameter defaults of TheTRVXProcess.
  // REQUIRES: the module object and TheTRVXProcess exist.
  TRVXInterface();
  // Destroys the controls (when built), then the working instance.
  ~TRVXInterface() override;

  IsoString Id() const override;                // "TRVXnml"
  MetaProcess* Process() const override;        // TheTRVXProcess
  String IconImageSVGFile() const override;     // "@module_icons_dir/TRVXnml.svg"
  uint32_t Features() const override;           // 0x885
  // Runs the working instance itself on the current view; the instance
  // refuses views, so this always ends in that refusal.
  void ApplyInstance() const override;
  // Imports a default instance.
  void ResetInstance() override;
  // Builds the controls on the first call (title "TRVXnml", controls filled
  // from the working instance); dynamic = false; true exactly for
  // TheTRVXProcess. The instance argument is not used.
  bool Launch(const MetaProcess& process, const ProcessImplementation* instance, bool& dynamic,
              unsigned& flags) override;
  // A copy of the working instance, the caller's.
  ProcessImplementation* NewProcess() const override;
  // True for a TRVXInstance; otherwise false with "Not a TRVXnml instance.".
  bool ValidateProcess(const ProcessImplementation& instance, String& whyNot) const override;
  bool RequiresInstanceValidation() const override { return true; }
  // Assigns `instance` to the working instance (a foreign one changes
  // nothing) and refreshes the controls when they exist; always true.
  bool ImportProcess(const ProcessImplementation& instance) override;

  const TRVXInstance& Instance() const { return instance; }
  // The controls; null before the first launch.
  const GUIData* Controls() const { return GUI.get(); }

 private:
  friend class GUIData;

  // Sets every control from the working instance: the list, the directory
  // edit and the two option check boxes.
  void UpdateControls();

  // Target list editing.
  void appendTargetImage(const String& path);
  void UpdateTargetImagesList();
  void SortTargetItems();
  void e_TargetButtonClicked(Button& sender, bool checked);
  void e_FileDrag(Control& sender, const Point& position, const Control::StringList& files,
                  unsigned modifiers, bool& wantsFiles);
  void e_FileDrop(Control& sender, const Point& position, const Control::StringList& files,
                  unsigned modifiers);
  void e_NodeActivated(TreeBox& sender, TreeBox::Node& node, int column);

  // Output options and sections.
  void e_OutputFilesClick(Button& sender, bool checked);
  void e_EditCompleted(Edit& sender);
  void e_ToggleSection(SectionBar& sender, Control& section, bool start);

  TRVXInstance instance;
  std::unique_ptr<GUIData> GUI;
};

}  // namespace px

#endif
