// The controls of the TRVXnml panel and their layout in the tool window.
//
// Members are constructed in declaration order, each created with empty text
// and no parent, and only then configured and laid out by the constructor.
// A host that names controls after these members can therefore map them
// from the order in which their host objects are created: one object per
// member, except that a SectionBar is four (the bar first, then its title,
// toggle and sizer; gui/SectionBar.h). The configuration that follows creates
// only bitmaps, fonts, the tree box viewport and no control.
#ifndef TRVX_INTERFACE_GUIDATA_H
#define TRVX_INTERFACE_GUIDATA_H

#include "gui/Button.h"
#include "gui/Control.h"
#include "gui/Edit.h"
#include "gui/Label.h"
#include "gui/SectionBar.h"
#include "gui/Sizer.h"
#include "gui/TreeBox.h"
#include "interface/TRVXInterface.h"

namespace px {

class TRVXInterface::GUIData {
 public:
  // Builds every control and lays them out inside `window`, which then keeps
  // the fixed size of its contents. Reads nothing from the working instance.
  // Host errors propagate (APIFunctionError).
  explicit GUIData(TRVXInterface& window);

  VerticalSizer Global_Sizer;

  SectionBar Info_SectionBar;
  Control Info_Control;
  VerticalSizer Info_Sizer;
  Label Info_Label;

  SectionBar TargetImages_SectionBar;
  Control TargetImages_Control;
  VerticalSizer TargetImages_Sizer;
  TreeBox TargetImages_TreeBox;
  HorizontalSizer TargetButtons_Sizer;
  PushButton AddFiles_PushButton;
  PushButton Clear_PushButton;
  PushButton InvertSelection_PushButton;
  PushButton RemoveSelected_PushButton;
  CheckBox FullPaths_CheckBox;

  SectionBar OutputFiles_SectionBar;
  Control OutputFiles_Control;
  VerticalSizer OutputFiles_Sizer;
  HorizontalSizer OutputDirectory_Sizer;
  Label OutputDirectory_Label;
  Edit OutputDirectory_Edit;
  ToolButton OutputDirectory_ToolButton;
  HorizontalSizer OutputOptions_Sizer;
  CheckBox OverwriteExistingFiles_CheckBox;
  CheckBox UseWeightPostfix_CheckBox;
};

}  // namespace px

#endif
