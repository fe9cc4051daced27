// The panel as the host sees it: its definition calls, the objects it creates
// and their order, texts, tooltips, icons, sizes and layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/Scaling.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/RecordingHost.h"

namespace px::test {
namespace {

using trvx::test::FakeObject;
using trvx::test::RecordingHost;

// Host calls are recorded as text, and the expected list is compared whole and in order, so an
// added, missing or reordered definition call fails.
TEST(PanelDefinition, TheHostReceivesTheseCallsInThisOrder) {
  RecordingHost host;
  host.Bind();
  new TRVXModule;
  new TRVXProcess;
  auto* iface = new TRVXInterface;
  iface->PerformAPIDefinitions();
  // The handle text is taken through the ProcessInterface base, so it prints the same pointer the
  // interface passed to BeginInterfaceDefinition.
  const std::string handle = RecordingHost::Text(static_cast<ProcessInterface*>(iface));
  // 2181 is 0x885, the same features value that InstalledItAnswersBeforeAnyControlExists reads
  // back from Features().
  std::vector<std::string> expected = {
      "EnterInterfaceDefinitionContext()",
      "BeginInterfaceDefinition(" + handle + ", \"TRVXnml\")",
      "SetInterfaceVersion(256)",
      "SetInterfaceIconSVGFile(\"@module_icons_dir/TRVXnml.svg\")",
      "SetInterfaceFeatures(2181, 0)"};
  // Eighteen routines, each registered as a function pointer that the recording host prints as
  // 'fn'; their order here is the order the host must see.
  for (const char* routine :
       {"Initialization", "Launch", "ProcessInstantiation", "ProcessValidation", "ProcessImport",
        "Apply", "ApplyGlobal", "Execute", "Cancel", "BrowseDocumentation",
        "RealTimePreviewUpdated", "TrackViewUpdated", "EditPreferences", "Reset",
        "RealTimeUpdateQuery", "RealTimeGenerationFlags", "RealTimeGeneration", "RealTimeCancel"})
    expected.push_back(std::string("SetInterface") + routine + "Routine(fn)");
  expected.push_back("EndInterfaceDefinition()");
  expected.push_back("ExitInterfaceDefinitionContext()");
  // The prefix is added last because CallsOf returns each recorded call that begins with the given
  // text, prefix included.
  for (std::string& call : expected) call = "InterfaceDefinition/" + call;
  EXPECT_EQ(host.CallsOf("InterfaceDefinition/"), expected);
  delete Module;
}

class PanelLayout : public PanelFixture {};

// Before Launch the interface already answers for its id, its process and its features. Meanwhile
// Controls() is null and the host has created nothing. The process and the interface are the
// module's children at indices 0 and 1.
TEST_F(PanelLayout, InstalledItAnswersBeforeAnyControlExists) {
  EXPECT_EQ(iface->Id(), IsoString("TRVXnml"));
  EXPECT_EQ(iface->Process(), process);
  EXPECT_EQ(process->DefaultInterface(), iface);
  EXPECT_EQ(iface->Features(), 0x885u);
  EXPECT_EQ(iface->Controls(), nullptr);
  EXPECT_TRUE(host.created.empty());
  EXPECT_EQ((*Module)[0], process);
  EXPECT_EQ((*Module)[1], iface) << "the interface is not the module's second child";
}

TEST_F(PanelLayout, HostObjectsAreCreatedInMemberOrder) {
  Launch();
  const auto& g = G();
  // Member names with their host handles, in declaration order; a section
  // bar is four host objects.
  const std::vector<std::pair<const char*, const void*>> members = {
      {"Global_Sizer", g.Global_Sizer.Handle()},
      {"Info_SectionBar", g.Info_SectionBar.Handle()},
      {"Info_Control", g.Info_Control.Handle()},
      {"Info_Sizer", g.Info_Sizer.Handle()},
      {"Info_Label", g.Info_Label.Handle()},
      {"TargetImages_SectionBar", g.TargetImages_SectionBar.Handle()},
      {"TargetImages_Control", g.TargetImages_Control.Handle()},
      {"TargetImages_Sizer", g.TargetImages_Sizer.Handle()},
      {"TargetImages_TreeBox", g.TargetImages_TreeBox.Handle()},
      {"TargetButtons_Sizer", g.TargetButtons_Sizer.Handle()},
      {"AddFiles_PushButton", g.AddFiles_PushButton.Handle()},
      {"Clear_PushButton", g.Clear_PushButton.Handle()},
      {"InvertSelection_PushButton", g.InvertSelection_PushButton.Handle()},
      {"RemoveSelected_PushButton", g.RemoveSelected_PushButton.Handle()},
      {"FullPaths_CheckBox", g.FullPaths_CheckBox.Handle()},
      {"OutputFiles_SectionBar", g.OutputFiles_SectionBar.Handle()},
      {"OutputFiles_Control", g.OutputFiles_Control.Handle()},
      {"OutputFiles_Sizer", g.OutputFiles_Sizer.Handle()},
      {"OutputDirectory_Sizer", g.OutputDirectory_Sizer.Handle()},
      {"OutputDirectory_Label", g.OutputDirectory_Label.Handle()},
      {"OutputDirectory_Edit", g.OutputDirectory_Edit.Handle()},
      {"OutputDirectory_ToolButton", g.OutputDirectory_ToolButton.Handle()},
      {"OutputOptions_Sizer", g.OutputOptions_Sizer.Handle()},
      {"OverwriteExistingFiles_CheckBox", g.OverwriteExistingFiles_CheckBox.Handle()},
      {"UseWeightPostfix_CheckBox", g.UseWeightPostfix_CheckBox.Handle()}};
  // k walks host.created in step with the members: a section bar takes four host objects,
  // everything else takes one. So Info_SectionBar is object 1 and Info_Control is object 5. The 22
  // ordinary members plus 3 bars of 4 give 34 objects, which the check after the loop requires
  // exactly.
  size_t k = 0;
  for (const auto& [name, handle] : members) {
    // Stops the test before host.created is indexed past its end.
    ASSERT_LT(k, host.created.size()) << name;
    EXPECT_EQ(host.created[k], handle) << name;
    k += std::string(name).ends_with("_SectionBar") ? 4 : 1;
  }
  EXPECT_EQ(k, host.created.size()) << "configuration created controls of its own";
  // Created without a parent, all but the section bars' titles and toggles.
  size_t withParent = 0;
  // Counts Create calls for controls, skipping sizers, bitmaps, nodes, viewports and any call
  // printed with a '(null)' parent. The six left are the title and the toggle of each of the three
  // section bars.
  for (const std::string& call : host.calls)
    if (call.find("/Create") != std::string::npos && call.find("Sizer") == std::string::npos &&
        call.find("Bitmap") == std::string::npos && call.find("Node") == std::string::npos &&
        call.find("Viewport") == std::string::npos && call.find("(null)") == std::string::npos)
      ++withParent;
  EXPECT_EQ(withParent, 6u);
}

TEST_F(PanelLayout, TextsToolTipsAndControlProperties) {
  Launch();
  const auto& g = G();
  EXPECT_EQ(window->title, u"TRVXnml");
  FakeObject* info = Of(g.Info_Label);
  EXPECT_EQ(info->text,
            u"<b>Creates Local Normalization '.xnml' files.</b><br />DrizzleIntegration requires "
            u"'.xnml' data files in order to apply TRV normalization.<br />You currently don't "
            u"need to use TRVXnml's user interface; TRV runs it as a background process.");
  EXPECT_EQ(info->frameStyle, 3);
  EXPECT_EQ(info->labelMargin, 4);
  EXPECT_TRUE(info->richText);
  EXPECT_FALSE(info->wordWrapping);

  // A section bar's title is the label created right after the bar.
  auto title = [&](const SectionBar& bar) {
    // Searches the creation order for the bar and returns the text of the next host object; '?'
    // marks a bar that was not found or was created last.
    for (size_t i = 0; i + 1 < host.created.size(); ++i)
      if (host.created[i] == Of(bar)) return host.created[i + 1]->text;
    return std::u16string(u"?");
  };
  EXPECT_EQ(title(g.Info_SectionBar), u"TRVXnml");
  EXPECT_EQ(title(g.TargetImages_SectionBar), u"Target Images (xnml_*.xisf)");
  EXPECT_EQ(title(g.OutputFiles_SectionBar), u"Output Files");

  const std::u16string dirTip =
      u"<p>This is the directory (or folder) where the Local Normalization .xnml data files "
      u"will be written.</p><p>If this field is left blank, output files will be written to "
      u"the same directories as their corresponding target 'xnml_*.xisf' files.</p>";
  // Pairs each control with its text and tooltip. The directory label and edit share dirTip, while
  // the browse button's tooltip is worded differently and its text is empty.
  const struct {
    const Control& control;
    std::u16string text, toolTip;
  } controls[] = {
      {g.AddFiles_PushButton, u"Add",
       u"<p>Add target 'xnml_*.xisf' files. All other images will be ignored.</p>"},
      {g.Clear_PushButton, u"Clear", u"<p>Remove all target files from the list.</p>"},
      {g.InvertSelection_PushButton, u"Invert selection",
       u"<p>Invert the current selection of target files.</p>"},
      {g.RemoveSelected_PushButton, u"Remove selected",
       u"<p>Remove all selected files from the list.</p>"},
      {g.FullPaths_CheckBox, u"Full paths", u"<p>Show full paths for target file items.</p>"},
      {g.OutputDirectory_Label, u"Directory (optional):", dirTip},
      {g.OutputDirectory_Edit, u"", dirTip},
      {g.OutputDirectory_ToolButton, u"",
       u"<p>Select the output directory</p><p>If this field is left blank, output files will "
       u"be written to the same directories as their corresponding target 'xnml_*.xisf' "
       u"files.</p>"},
      {g.OverwriteExistingFiles_CheckBox, u"Overwrite existing files",
       u"<p>If this option is selected, TRVXnml will overwrite previously generated '.xnml' "
       u"files.</p>"},
      {g.UseWeightPostfix_CheckBox, u"Weight postfix",
       u"<p>Add a weight postfix. For example: _w100, _w012 or _w009</p>"},
  };
  for (const auto& c : controls) {
    EXPECT_EQ(Of(c.control)->text, c.text);
    // The control's text is streamed as UTF-8 on failure, to name the control.
    EXPECT_EQ(Of(c.control)->toolTip, c.toolTip) << String(c.text.c_str()).ToStdUTF8();
  }
  EXPECT_EQ(Of(g.OutputDirectory_Label)->alignment, 0x82);

  FakeObject* tree = Of(g.TargetImages_TreeBox);
  EXPECT_EQ(tree->columns, 2);
  EXPECT_TRUE(tree->headerVisible);
  EXPECT_EQ(tree->headers, (std::map<int, std::u16string>{{0, u"Path"}, {1, u"Filename"}}));
  EXPECT_TRUE(tree->headerSorting);
  EXPECT_EQ(tree->sortColumn, 1);
  EXPECT_TRUE(tree->sortAscending);
  // Only column 0 has a visibility entry, and it is hidden; column 1 is the sort column,
  // ascending.
  EXPECT_EQ(tree->columnVisible, (std::map<int, bool>{{0, false}}));
  EXPECT_TRUE(tree->multipleSelection);
  EXPECT_TRUE(tree->alternateRows);

  // Filled from the default instance by the launch.
  EXPECT_FALSE(Of(g.OverwriteExistingFiles_CheckBox)->checked);
  // Overwrite off and weight postfix on match the defaults that ResetShowsAndHoldsTheDefaults
  // expects in the instance; full paths starts unchecked.
  EXPECT_TRUE(Of(g.UseWeightPostfix_CheckBox)->checked);
  EXPECT_FALSE(Of(g.FullPaths_CheckBox)->checked);
  for (const Control* section : {&g.Info_Control, &g.TargetImages_Control, &g.OutputFiles_Control})
    EXPECT_TRUE(Of(*section)->visible && Of(*section)->enabled);
}

TEST_F(PanelLayout, SizersHoldTheirItemsInOrder) {
  host.displayPixelRatio = 1;
  Launch();
  const auto& g = G();
  // "C:name" for a control, "S:name" for a sizer, "stretch N" for space.
  std::map<const void*, std::string> names = {
      {g.Info_SectionBar.Handle(), "Info_SectionBar"},
      {g.Info_Control.Handle(), "Info_Control"},
      {g.TargetImages_SectionBar.Handle(), "TargetImages_SectionBar"},
      {g.TargetImages_Control.Handle(), "TargetImages_Control"},
      {g.OutputFiles_SectionBar.Handle(), "OutputFiles_SectionBar"},
      {g.OutputFiles_Control.Handle(), "OutputFiles_Control"},
      {g.Info_Label.Handle(), "Info_Label"},
      {g.TargetImages_TreeBox.Handle(), "TargetImages_TreeBox"},
      {g.TargetButtons_Sizer.Handle(), "TargetButtons_Sizer"},
      {g.AddFiles_PushButton.Handle(), "Add"},
      {g.Clear_PushButton.Handle(), "Clear"},
      {g.InvertSelection_PushButton.Handle(), "Invert"},
      {g.RemoveSelected_PushButton.Handle(), "Remove"},
      {g.FullPaths_CheckBox.Handle(), "FullPaths"},
      {g.OutputDirectory_Sizer.Handle(), "OutputDirectory_Sizer"},
      {g.OutputOptions_Sizer.Handle(), "OutputOptions_Sizer"},
      {g.OutputDirectory_Label.Handle(), "Label"},
      {g.OutputDirectory_Edit.Handle(), "Edit"},
      {g.OutputDirectory_ToolButton.Handle(), "Browse"},
      {g.OverwriteExistingFiles_CheckBox.Handle(), "Overwrite"},
      {g.UseWeightPostfix_CheckBox.Handle(), "Weight"}};
  // Renders each sizer item as 'name stretch'. A null object is a stretch space, so 'stretch 100'
  // is space, while 'Edit 100' is the edit with stretch factor 100. An object missing from names
  // prints with an empty name.
  auto items = [&](const Sizer& s) {
    std::vector<std::string> out;
    for (const auto& item : Of(s)->items)
      out.push_back(item.object == nullptr ? "stretch " + std::to_string(item.stretch)
                                           : names[item.object] + " " +
                                                 std::to_string(item.stretch));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(items(g.Global_Sizer),
            (V{"Info_SectionBar 0", "Info_Control 0", "TargetImages_SectionBar 0",
               "TargetImages_Control 0", "OutputFiles_SectionBar 0", "OutputFiles_Control 0"}));
  EXPECT_EQ(items(g.Info_Sizer), (V{"Info_Label 0"}));
  EXPECT_EQ(items(g.TargetImages_Sizer), (V{"TargetImages_TreeBox 100", "TargetButtons_Sizer 0"}));
  // Full paths sits at the left. Add, Clear and the Invert/Remove pair are separated by stretch
  // spaces, with no space between Invert and Remove.
  EXPECT_EQ(items(g.TargetButtons_Sizer),
            (V{"FullPaths 0", "stretch 100", "Add 0", "stretch 100", "Clear 0", "stretch 100",
               "Invert 0", "Remove 0"}));
  EXPECT_EQ(items(g.OutputFiles_Sizer), (V{"OutputDirectory_Sizer 0", "OutputOptions_Sizer 0"}));
  EXPECT_EQ(items(g.OutputDirectory_Sizer), (V{"Label 0", "Edit 100", "Browse 0"}));
  EXPECT_EQ(items(g.OutputOptions_Sizer), (V{"Overwrite 0", "Weight 0", "stretch 100"}));
  EXPECT_EQ(window->sizer, Of(g.Global_Sizer));
  EXPECT_EQ(Of(g.Info_Control)->sizer, Of(g.Info_Sizer));
  EXPECT_EQ(Of(g.TargetImages_Control)->sizer, Of(g.TargetImages_Sizer));
  EXPECT_EQ(Of(g.OutputFiles_Control)->sizer, Of(g.OutputFiles_Sizer));

  // The window keeps the size its contents asked for.
  int w = 0, h = 0;
  // WantedSize gives the size the contents ask for. Minimum, maximum and current size all equal
  // it, so the launched window cannot be resized.
  trvx::test::FakeWidgetHost::WantedSize(window, w, h);
  EXPECT_EQ((std::vector<int>{window->minWidth, window->maxWidth, window->width}),
            (std::vector<int>(3, w)));
  EXPECT_EQ((std::vector<int>{window->minHeight, window->maxHeight, window->height}),
            (std::vector<int>(3, h)));
}

TEST_F(PanelLayout, SizesAndSpacingScaleWithTheDisplayPixelRatio) {
  for (double ratio : {1.0, 1.5, 2.0}) {
    host.displayPixelRatio = ratio;
    // The interface and window are rebuilt for each ratio. A later launch reuses the controls it
    // already built, as ALaterLaunchLeavesEverythingAsItWas shows, so otherwise every ratio would
    // keep the first one's sizes.
    delete iface;
    iface = new TRVXInterface;
    window = host.CreateWindow();
    Launch();
    const auto& g = G();
    // Converts logical pixels to device pixels; 600 at 1.5 gives 900, which the last line checks
    // directly.
    auto px = [&](int logical) { return ScaledPixels(logical, ratio); };
    FakeObject* info = Of(g.Info_Label);
    EXPECT_EQ(info->minWidth, px(600)) << ratio;
    EXPECT_EQ(info->maxWidth, px(600)) << ratio;
    EXPECT_EQ(info->maxHeight, trvx::test::kFakeNoMaximum) << "height left free";
    FakeObject* tree = Of(g.TargetImages_TreeBox);
    EXPECT_EQ((std::vector<int>{tree->minWidth, tree->minHeight}),
              (std::vector<int>{px(550), px(300)}))
        << ratio;
    FakeObject* browse = Of(g.OutputDirectory_ToolButton);
    // The browse button is a fixed square of 20 logical pixels.
    EXPECT_EQ((std::vector<int>{browse->minWidth, browse->maxWidth, browse->minHeight,
                                browse->maxHeight}),
              (std::vector<int>(4, px(20))))
        << ratio;
    EXPECT_EQ(Of(g.Global_Sizer)->margin, px(6));
    for (const Sizer* s : std::vector<const Sizer*>{&g.Global_Sizer, &g.TargetButtons_Sizer,
                                                    &g.TargetImages_Sizer,
                                                    &g.OutputDirectory_Sizer, &g.OutputFiles_Sizer})
      EXPECT_EQ(Of(*s)->spacing, px(4)) << ratio;
    // The output options are spaced 20 logical pixels apart, against 4 in each other sizer listed.
    EXPECT_EQ(Of(g.OutputOptions_Sizer)->spacing, px(20)) << ratio;
  }
  EXPECT_EQ(ScaledPixels(600, 1.5), 900);
}

TEST_F(PanelLayout, IconsAreLoadedForTheResourcePixelRatio) {
  const struct {
    double ratio;
    const char16_t* folder;
  } cases[] = {{1, u""}, {1.25, u""}, {1.5, u"1.5/"}, {2, u"2.0/"}, {4, u"4.0/"}, {6, u"4.0/"}};
  // The ratio picks the icon folder: 1 and 1.25 use the base folder, 1.5 uses '1.5/' and 2 uses
  // '2.0/'. Both 4 and 6 use '4.0/', so 1.25 and 6 fall back to the next smaller folder listed.
  for (const auto& c : cases) {
    host.resourcePixelRatio = c.ratio;
    delete iface;
    iface = new TRVXInterface;
    window = host.CreateWindow();
    Launch();
    const auto& g = G();
    const std::u16string f = c.folder;
    EXPECT_EQ(Of(g.AddFiles_PushButton)->icon, u":/icons/" + f + u"add.png") << c.ratio;
    EXPECT_EQ(Of(g.Clear_PushButton)->icon, u":/icons/" + f + u"clear.png") << c.ratio;
    EXPECT_EQ(Of(g.InvertSelection_PushButton)->icon, u":/icons/" + f + u"select-invert.png");
    EXPECT_EQ(Of(g.RemoveSelected_PushButton)->icon, u":/icons/" + f + u"delete.png");
    EXPECT_EQ(Of(g.OutputDirectory_ToolButton)->icon, u":/icons/" + f + u"select-file.png");
    // The full-paths check box has no icon at any ratio.
    EXPECT_EQ(Of(g.FullPaths_CheckBox)->icon, u"");
  }
}

TEST_F(PanelLayout, DestroyingTheInterfaceReleasesEveryControlButNotTheWindow) {
  delete iface;  // never launched: nothing to destroy
  iface = new TRVXInterface;
  Launch();
  delete iface;
  iface = nullptr;
  // Each host object the launch created, section bar parts included, must be released. The window,
  // which the fixture created through the host, stays alive, and the process no longer names a
  // default interface.
  for (FakeObject* o : host.created) EXPECT_TRUE(o->released) << o->kind;
  EXPECT_FALSE(window->released);
  EXPECT_EQ(process->DefaultInterface(), nullptr);
}

}  // namespace
}  // namespace px::test
