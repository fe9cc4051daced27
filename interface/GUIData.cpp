/*
 * Builds the panel's controls. The constructor configures each member declared in GUIData.h,
 * routes their events to TRVXInterface handlers on `w`, nests them in sizers and finally pins the
 * window to the size its contents need. There are three sections, Info, Target Images and Output
 * Files. In each, a SectionBar shows or hides a Control whose sizer holds the section's widgets.
 * Each sizer is filled before it is handed to its control, and the global sizer is attached to the
 * window only after all three sections are built.
 */
#include "interface/GUIData.h"

#include "gui/Bitmap.h"
#include "gui/TextAlign.h"

namespace px {

namespace {

// Shown in Info_Label with rich text on, so the bold and line-break tags render as formatting
// rather than as literal text.
const char kInfoText[] =
    "<b>Creates Local Normalization '.xnml' files.</b><br />DrizzleIntegration requires '.xnml' "
    "data files in order to apply TRV normalization.<br />You currently don't need to use "
    "TRVXnml's user interface; TRV runs it as a background process.";

// Given to both the directory label and the edit, so hovering either shows the same explanation.
const char kDirectoryToolTip[] =
    "<p>This is the directory (or folder) where the Local Normalization .xnml data files will be "
    "written.</p><p>If this field is left blank, output files will be written to the same "
    "directories as their corresponding target 'xnml_*.xisf' files.</p>";

// Shown only on the browse tool button beside the directory edit.
const char kBrowseToolTip[] =
    "<p>Select the output directory</p><p>If this field is left blank, output files will be "
    "written to the same directories as their corresponding target 'xnml_*.xisf' files.</p>";

// A button with its text, icon (resolved for the window's resource pixel
// ratio; none when empty) and tooltip.
void Configure(Button& button, const TRVXInterface& window, const char* text, const char* icon,
               const char* toolTip) {
  button.SetText(text);
  // The icon must not be null because its first character is read. An empty string skips SetIcon,
  // which is how FullPaths_CheckBox ends up with no icon.
  if (icon[0] != '\0') button.SetIcon(Bitmap(window.ScaledResource(icon)));
  button.SetToolTip(toolTip);
}

}  // namespace

TRVXInterface::GUIData::GUIData(TRVXInterface& w) {
  // Information section.
  Info_Label.SetStyle(FrameStyle::Sunken);
  Info_Label.SetMargin(4);
  // Word wrapping is off and the width is fixed, so the info text breaks only at its explicit
  // line-break tags.
  Info_Label.EnableWordWrapping(false);
  Info_Label.EnableRichText(true);
  Info_Label.SetText(kInfoText);
  Info_Label.SetScaledFixedWidth(600);
  Info_Sizer.Add(Info_Label);
  Info_Control.SetSizer(Info_Sizer);
  Info_SectionBar.SetTitle("TRVXnml");
  Info_SectionBar.SetSection(Info_Control);
  // All three section bars report to e_ToggleSection. At the start of a toggle it freezes the list
  // height, and afterwards it restores the list's limits and the window's height rules.
  Info_SectionBar.OnToggleSection(&TRVXInterface::e_ToggleSection, w);

  // Target section.
  TargetImages_SectionBar.SetTitle("Target Images (xnml_*.xisf)");
  TargetImages_SectionBar.SetSection(TargetImages_Control);
  TargetImages_SectionBar.OnToggleSection(&TRVXInterface::e_ToggleSection, w);

  // Column 0 holds the full path and column 1 the displayed name. Column 0 is hidden below but
  // still read by e_NodeActivated and by Remove selected, which rebuilds the rows from its text.
  TargetImages_TreeBox.SetNumberOfColumns(2);
  TargetImages_TreeBox.ShowHeader();
  TargetImages_TreeBox.SetHeaderText(0, "Path");
  TargetImages_TreeBox.SetHeaderText(1, "Filename");
  TargetImages_TreeBox.EnableHeaderSorting();
  // Rows are initially sorted ascending by the visible Filename column, not by the hidden path.
  TargetImages_TreeBox.Sort(1, true);
  TargetImages_TreeBox.SetScaledMinSize(550, 300);
  TargetImages_TreeBox.HideColumn(0);
  TargetImages_TreeBox.EnableMultipleSelections();
  TargetImages_TreeBox.EnableAlternateRowColor();
  TargetImages_TreeBox.OnNodeActivated(&TRVXInterface::e_NodeActivated, w);
  // Drag and drop is registered on the viewport, not the tree box itself. e_FileDrag and
  // e_FileDrop recognise the list by comparing the sender with Viewport().
  TargetImages_TreeBox.Viewport().OnFileDrag(&TRVXInterface::e_FileDrag, w);
  TargetImages_TreeBox.Viewport().OnFileDrop(&TRVXInterface::e_FileDrop, w);

  Configure(AddFiles_PushButton, w, "Add", ":/icons/add.png",
            "<p>Add target 'xnml_*.xisf' files. All other images will be ignored.</p>");
  Configure(Clear_PushButton, w, "Clear", ":/icons/clear.png",
            "<p>Remove all target files from the list.</p>");
  Configure(InvertSelection_PushButton, w, "Invert selection", ":/icons/select-invert.png",
            "<p>Invert the current selection of target files.</p>");
  Configure(RemoveSelected_PushButton, w, "Remove selected", ":/icons/delete.png",
            "<p>Remove all selected files from the list.</p>");
  Configure(FullPaths_CheckBox, w, "Full paths", "",
            "<p>Show full paths for target file items.</p>");
  // The casts give the initializer list one element type. All five buttons share
  // e_TargetButtonClicked, which tells them apart by comparing the sender.
  for (Button* b : {static_cast<Button*>(&AddFiles_PushButton),
                    static_cast<Button*>(&Clear_PushButton),
                    static_cast<Button*>(&InvertSelection_PushButton),
                    static_cast<Button*>(&RemoveSelected_PushButton),
                    static_cast<Button*>(&FullPaths_CheckBox)})
    b->OnClick(&TRVXInterface::e_TargetButtonClicked, w);

  TargetButtons_Sizer.SetScaledSpacing(4);
  TargetButtons_Sizer.Add(FullPaths_CheckBox);
  // The equal stretches split spare width between the groups, while Invert selection and Remove
  // selected stay side by side at the right.
  TargetButtons_Sizer.AddStretch(100);
  TargetButtons_Sizer.Add(AddFiles_PushButton);
  TargetButtons_Sizer.AddStretch(100);
  TargetButtons_Sizer.Add(Clear_PushButton);
  TargetButtons_Sizer.AddStretch(100);
  TargetButtons_Sizer.Add(InvertSelection_PushButton);
  TargetButtons_Sizer.Add(RemoveSelected_PushButton);

  TargetImages_Sizer.SetScaledSpacing(4);
  // Weight 100 gives the tree box any extra height; the button row keeps its natural height.
  TargetImages_Sizer.Add(TargetImages_TreeBox, 100);
  TargetImages_Sizer.Add(TargetButtons_Sizer);
  TargetImages_Control.SetSizer(TargetImages_Sizer);

  // Output section.
  OutputFiles_SectionBar.SetTitle("Output Files");
  OutputFiles_SectionBar.SetSection(OutputFiles_Control);
  OutputFiles_SectionBar.OnToggleSection(&TRVXInterface::e_ToggleSection, w);

  OutputDirectory_Label.SetText("Directory (optional):");
  OutputDirectory_Label.SetTextAlignment(TextAlign::Right | TextAlign::VertCenter);
  OutputDirectory_Label.SetToolTip(kDirectoryToolTip);

  OutputDirectory_Edit.SetToolTip(kDirectoryToolTip);
  // On completion the text is trimmed and, for this edit, stored as the output directory.
  OutputDirectory_Edit.OnEditCompleted(&TRVXInterface::e_EditCompleted, w);
  OutputDirectory_Edit.OnFileDrag(&TRVXInterface::e_FileDrag, w);
  OutputDirectory_Edit.OnFileDrop(&TRVXInterface::e_FileDrop, w);

  // The browse button does not go through Configure because it has an icon but no text.
  OutputDirectory_ToolButton.SetIcon(Bitmap(w.ScaledResource(":/icons/select-file.png")));
  OutputDirectory_ToolButton.SetScaledFixedSize(20, 20);
  OutputDirectory_ToolButton.SetToolTip(kBrowseToolTip);
  // The browse button and both option check boxes share e_OutputFilesClick, which picks the action
  // by sender.
  OutputDirectory_ToolButton.OnClick(&TRVXInterface::e_OutputFilesClick, w);

  OutputDirectory_Sizer.SetScaledSpacing(4);
  OutputDirectory_Sizer.Add(OutputDirectory_Label);
  OutputDirectory_Sizer.Add(OutputDirectory_Edit, 100);
  OutputDirectory_Sizer.Add(OutputDirectory_ToolButton);

  OverwriteExistingFiles_CheckBox.SetText("Overwrite existing files");
  OverwriteExistingFiles_CheckBox.SetToolTip(
      "<p>If this option is selected, TRVXnml will overwrite previously generated '.xnml' "
      "files.</p>");
  OverwriteExistingFiles_CheckBox.OnClick(&TRVXInterface::e_OutputFilesClick, w);

  UseWeightPostfix_CheckBox.SetText("Weight postfix");
  UseWeightPostfix_CheckBox.SetToolTip(
      "<p>Add a weight postfix. For example: _w100, _w012 or _w009</p>");
  UseWeightPostfix_CheckBox.OnClick(&TRVXInterface::e_OutputFilesClick, w);

  OutputOptions_Sizer.SetScaledSpacing(20);
  OutputOptions_Sizer.Add(OverwriteExistingFiles_CheckBox);
  OutputOptions_Sizer.Add(UseWeightPostfix_CheckBox);
  // The trailing stretch keeps the two check boxes packed at the left.
  OutputOptions_Sizer.AddStretch(100);

  OutputFiles_Sizer.SetScaledSpacing(4);
  OutputFiles_Sizer.Add(OutputDirectory_Sizer);
  OutputFiles_Sizer.Add(OutputOptions_Sizer);
  OutputFiles_Control.SetSizer(OutputFiles_Sizer);

  // The window: three sections, stacked, then fixed at the size they need.
  Global_Sizer.SetScaledMargin(6);
  Global_Sizer.SetScaledSpacing(4);
  Global_Sizer.Add(Info_SectionBar);
  Global_Sizer.Add(Info_Control);
  Global_Sizer.Add(TargetImages_SectionBar);
  Global_Sizer.Add(TargetImages_Control);
  Global_Sizer.Add(OutputFiles_SectionBar);
  Global_Sizer.Add(OutputFiles_Control);

  // Layout is updated and fitted before the client rectangle is read, so the fixed size matches
  // the contents. The window stays fixed until e_ToggleSection lifts the height limits while the
  // target list is open.
  w.SetSizer(Global_Sizer);
  w.EnsureLayoutUpdated();
  w.AdjustToContents();
  const Rect client = w.ClientRect();
  w.SetFixedSize(client.Width(), client.Height());
}

}  // namespace px
