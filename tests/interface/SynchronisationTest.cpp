// The panel and its working instance: the host's operations (validate,
// import, new instance, reset, apply, launch), the output options, the
// section toggles and the window geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/ModuleContextDispatcher.h"
#include "gui/Scaling.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/TempDir.h"

namespace px::test {
namespace {

using trvx::test::FakeObject;
using D = InterfaceDispatcher;
using V = std::vector<std::string>;

// An instance of some other process.
struct Foreign : ProcessImplementation {
  using ProcessImplementation::ProcessImplementation;
};

// Shortcuts to the fake host objects behind the output directory edit and the two output check
// boxes.
class Synchronisation : public PanelFixture {
 protected:
  FakeObject* Edit() const { return Of(G().OutputDirectory_Edit); }
  FakeObject* Overwrite() const { return Of(G().OverwriteExistingFiles_CheckBox); }
  FakeObject* Weight() const { return Of(G().UseWeightPostfix_CheckBox); }
};

TEST_F(Synchronisation, ValidationAcceptsOnlyTRVXnmlInstances) {
  TRVXInstance mine(process);
  Foreign foreign(process);
  std::u16string buffer(64, u'#');
  // Through the dispatcher the answer is 1 or 0. On success the 64-character buffer keeps every
  // '#'; on refusal it holds a terminated message. Called directly, a success leaves reason
  // unchanged.
  EXPECT_EQ(D::ValidateProcess(Handle(), mine.Handle(), buffer.data(), 64), 1);
  EXPECT_EQ(buffer, std::u16string(64, u'#'));
  EXPECT_EQ(D::ValidateProcess(Handle(), foreign.Handle(), buffer.data(), 64), 0);
  EXPECT_EQ(std::u16string(buffer.c_str()), u"Not a TRVXnml instance.");
  String reason = "kept";
  EXPECT_TRUE(iface->ValidateProcess(mine, reason));
  EXPECT_EQ(reason, String("kept"));
}

TEST_F(Synchronisation, AnImportBeforeTheFirstLaunchIsShownByIt) {
  // With the second argument true, each row also shows ' -> o'. Importing before the first launch
  // builds no controls; the launch then fills them from the imported instance.
  TRVXInstance p = Instance({"/d/xnml_b", "/d/xnml_a"}, true);
  p.outputDirectory = "/out";
  p.overwriteExistingFiles = 1;
  p.useWeightPostfix = 0;
  EXPECT_EQ(D::ImportProcess(Handle(), p.Handle()), 1);
  EXPECT_EQ(iface->Controls(), nullptr);
  Launch();
  EXPECT_EQ(Rows(), (V{"/d/xnml_b -> o", "/d/xnml_a -> o"})) << "re-sorted by the launch";
  EXPECT_EQ(Nodes(0), (V{"/d/xnml_b", "/d/xnml_a"}));
  EXPECT_EQ(Edit()->text, u"/out");
  EXPECT_TRUE(Overwrite()->checked);
  EXPECT_FALSE(Weight()->checked);
}

TEST_F(Synchronisation, AnImportRefreshesTheControlsAForeignOneChangesNothing) {
  Launch();
  TRVXInstance p = Instance({"/d/xnml_z", "/d/xnml_y"});
  p.outputDirectory = "/o";
  // The panel shows no control for usePSFScaleSNR or version, yet the import copies both into the
  // working instance.
  p.usePSFScaleSNR = 0;
  p.version = 7.5;
  ASSERT_TRUE(iface->ImportProcess(p));
  EXPECT_EQ(Nodes(0), (V{"/d/xnml_z", "/d/xnml_y"}));
  EXPECT_EQ(Edit()->text, u"/o");
  EXPECT_EQ(iface->Instance().usePSFScaleSNR, 0);
  EXPECT_EQ(iface->Instance().version, 7.5);

  // Importing a foreign instance still returns 1 and leaves the instance and rows alone. It
  // redraws the controls from the unchanged working instance, which overwrites this uncompleted
  // text.
  Edit()->text = u"typed but not completed";
  Foreign foreign(process);
  EXPECT_EQ(D::ImportProcess(Handle(), foreign.Handle()), 1);
  EXPECT_EQ(Rows(), (V{"/d/xnml_z", "/d/xnml_y"}));
  EXPECT_EQ(Edit()->text, u"/o") << "the controls were not refreshed from the instance";
}

TEST_F(Synchronisation, NewInstancesAreCopiesWithEveryField) {
  TRVXInstance p = Instance({"/d/xnml_a"}, true);
  p.outputDirectory = "/o";
  p.usePSFScaleSNR = 0;
  p.version = 2.0;
  iface->ImportProcess(p);  // not launched: NewProcess copies all the same
  api_handle processHandle = nullptr;
  // NewProcess works without a launch. It reports the process through processHandle and returns a
  // separate copy of the working instance, which the caller deletes.
  auto* copy = static_cast<TRVXInstance*>(D::NewProcess(Handle(), &processHandle));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(processHandle, process->Handle());
  EXPECT_NE(copy, &iface->Instance());
  EXPECT_EQ(copy->targetItems.Get()[0].outputXnmlPath, String("o"));
  EXPECT_EQ(copy->outputDirectory, String("/o"));
  EXPECT_EQ(copy->usePSFScaleSNR, 0);
  EXPECT_EQ(copy->version, 2.0);
  delete copy;
}

TEST_F(Synchronisation, ResetShowsAndHoldsTheDefaults) {
  Launch();
  TRVXInstance p = Instance({"/d/xnml_a"});
  p.outputDirectory = "/o";
  p.overwriteExistingFiles = 1;
  p.useWeightPostfix = 0;
  iface->ImportProcess(p);
  // After reset the instance holds the defaults: overwrite 0, weight postfix 1, usePSFScaleSNR 1
  // and version 5.0, with no targets and an empty directory. The controls show the same values.
  D::ResetInstance(Handle());
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Nodes().empty());
  EXPECT_EQ(Edit()->text, u"");
  EXPECT_FALSE(Overwrite()->checked);
  EXPECT_TRUE(Weight()->checked);
  const TRVXInstance& i = iface->Instance();
  EXPECT_EQ((std::vector<double>{i.overwriteExistingFiles * 1.0, i.useWeightPostfix * 1.0,
                                 i.usePSFScaleSNR * 1.0, i.version}),
            (std::vector<double>{0, 1, 1, 5.0}));
}

TEST_F(Synchronisation, ALaterLaunchLeavesEverythingAsItWas) {
  Launch();
  const auto* controls = iface->Controls();
  // The second Launch reuses the same controls and creates no host object. The added file, the
  // checked box and the half-typed text therefore survive. The flags value 9 is a sentinel that
  // must come back untouched.
  host.answers.push_back({false, true, {u"/d/xnml_a"}});
  Click(G().AddFiles_PushButton);
  Click(G().OverwriteExistingFiles_CheckBox);
  Edit()->text = u"half typed";
  const size_t created = host.created.size();
  Launch();
  api_bool dynamic = 1;
  uint32_t flags = 9;
  EXPECT_EQ(D::Launch(Handle(), process->Handle(), nullptr, &dynamic, &flags), 1);
  EXPECT_EQ(flags, 9u) << "the flags were touched";
  EXPECT_EQ(iface->Controls(), controls);
  EXPECT_EQ(host.created.size(), created);
  EXPECT_EQ(Rows(), V{"/d/xnml_a"});
  EXPECT_EQ(Edit()->text, u"half typed");
  EXPECT_TRUE(Overwrite()->checked);
  EXPECT_EQ(iface->Instance().overwriteExistingFiles, 1);
}

TEST_F(Synchronisation, ALaunchForAnotherProcessIsRefusedButBuildsTheControls) {
  // Initialize hands the interface its window first. A Launch for another process returns 0, yet
  // the controls are built and the window titled, and the launch is not counted.
  ASSERT_EQ(D::Initialize(Handle(), window), 1);
  struct OtherProcess : MetaProcess {
    IsoString Id() const override { return "Other"; }
    ProcessImplementation* Create() const override { return nullptr; }
    ProcessImplementation* Clone(const ProcessImplementation&) const override { return nullptr; }
  };
  auto* other = new OtherProcess;
  api_bool dynamic = 1;
  uint32_t flags = 0;
  EXPECT_EQ(D::Launch(Handle(), other->Handle(), nullptr, &dynamic, &flags), 0);
  EXPECT_NE(iface->Controls(), nullptr);
  EXPECT_EQ(iface->LaunchCount(), 0u);
  EXPECT_EQ(window->title, u"TRVXnml");
}

TEST_F(Synchronisation, CompletedEditsAreTrimmedOfTabsLineBreaksAndSpacesOnly) {
  Launch();
  // Only tab, CR, LF and space are trimmed from the ends; no-break space U+00A0 and ideographic
  // space U+3000 are kept. All-blank input becomes empty, and a path that does not exist is stored
  // as typed.
  const struct {
    std::u16string typed, stored;
  } cases[] = {{u"  /data/out dir\t", u"/data/out dir"},
               {u"\r\n/x\n", u"/x"},
               {u"\u00a0/nbsp\u3000 ", u"\u00a0/nbsp\u3000"},
               {u"", u""},
               {u" \t ", u""},
               {u"/not/there", u"/not/there"}};
  for (const auto& c : cases) {
    host.CompleteEdit(G().OutputDirectory_Edit.Handle(), c.typed);
    EXPECT_EQ(iface->Instance().outputDirectory.Str(), c.stored);
    EXPECT_EQ(Edit()->text, c.stored);
  }
}

TEST_F(Synchronisation, AFailingEditShowsTheUserWhereAndReports) {
  Launch();
  // Makes the named host call fail. The edit is then selected and focused once, an API error
  // reaches the console, and the directory stays empty.
  host.failing = "Edit/GetEditText";
  host.CompleteEdit(G().OutputDirectory_Edit.Handle(), u"/x");
  EXPECT_TRUE(Edit()->editSelected);
  EXPECT_EQ(Edit()->focusCount, 1);
  EXPECT_NE(host.console.find("GetEditText(): API function error"), std::string::npos)
      << host.console;
  EXPECT_TRUE(iface->Instance().outputDirectory.IsEmpty());
}

TEST_F(Synchronisation, TheDirectoryDialogSetsTheDirectoryExactlyOrNothing) {
  Launch();
  // A dialog answer is stored exactly, trailing space included, unlike typed text. The dialog
  // chooses a directory and has no initial one. The second answer returns no path, so the
  // directory keeps its value.
  host.answers.push_back({true, true, {u"/chosen/dir "}});
  Click(G().OutputDirectory_ToolButton);
  EXPECT_EQ(iface->Instance().outputDirectory, String("/chosen/dir "));
  EXPECT_EQ(Edit()->text, u"/chosen/dir ");
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_TRUE(host.dialogs[0].directory);
  EXPECT_EQ(host.dialogs[0].caption, u"TRVXnml: Select Output Directory");
  EXPECT_FALSE(host.dialogs[0].hasInitialDirectory);
  host.answers.push_back({true, false, {}});
  Click(G().OutputDirectory_ToolButton);
  EXPECT_EQ(iface->Instance().outputDirectory, String("/chosen/dir "));
}

TEST_F(Synchronisation, CheckBoxesWriteTheirStateAtOnce) {
  Launch();
  Click(G().OverwriteExistingFiles_CheckBox);
  EXPECT_EQ(iface->Instance().overwriteExistingFiles, 1);
  // Each click writes the instance at once, so a process icon made by NewProcess already sees
  // overwrite = 1. Full paths changes only the view.
  std::unique_ptr<ProcessImplementation> icon(iface->NewProcess());
  EXPECT_EQ(static_cast<TRVXInstance*>(icon.get())->overwriteExistingFiles, 1);
  Click(G().OverwriteExistingFiles_CheckBox);
  EXPECT_EQ(iface->Instance().overwriteExistingFiles, 0);
  Click(G().UseWeightPostfix_CheckBox);
  EXPECT_EQ(iface->Instance().useWeightPostfix, 0);
  Click(G().FullPaths_CheckBox);
  EXPECT_EQ(iface->Instance().useWeightPostfix, 0) << "full paths wrote to the instance";
}

TEST_F(Synchronisation, TheDirectoryEditTakesOneExistingFolderUnchanged) {
  Launch();
  trvx::test::TempDir dir;
  const std::string folder = dir.MakeDir("out") + "/";
  const std::string file = dir.Touch("f.xisf");
  auto u16 = [](const std::string& s) { return String::UTF8ToUTF16(s).Str(); };
  const api_handle edit = G().OutputDirectory_Edit.Handle();
  // Only one existing directory is accepted. Two entries, even the same folder twice, a file, a
  // missing path and an empty string are all refused, and a refused drop leaves the directory
  // unset. An accepted drop keeps the trailing '/'.
  EXPECT_FALSE(host.Drag(edit, {u16(folder), u16(folder)}));
  EXPECT_FALSE(host.Drag(edit, {u16(file)}));
  EXPECT_FALSE(host.Drag(edit, {u16(dir / "gone")}));
  EXPECT_FALSE(host.Drag(edit, {u""}));
  EXPECT_FALSE(host.Drop(edit, {u16(file)}));
  EXPECT_TRUE(iface->Instance().outputDirectory.IsEmpty());
  EXPECT_TRUE(host.Drag(edit, {u16(folder)}));
  EXPECT_TRUE(host.Drop(edit, {u16(folder)}));
  EXPECT_EQ(iface->Instance().outputDirectory.ToStdUTF8(), folder) << "trailing / kept";
  EXPECT_EQ(Edit()->text, u16(folder));
}

TEST_F(Synchronisation, TogglesFixTheListThenLetTheWindowGrowOnlyWithTheListOpen) {
  // The list minimum height is 8.125 times the font height; the halves 32.5 and 97.5 come out as
  // 32 and 98, each rounded to the even integer.
  const struct {
    int fontHeight, listMinimum;
  } fonts[] = {{16, 130}, {4, 32}, {12, 98}};  // 8.125 x: 130, 32.5, 97.5
  for (const auto& f : fonts) {
    host.fontHeight = f.fontHeight;
    delete iface;
    iface = new TRVXInterface;
    window = host.CreateWindow();
    Launch();
    FakeObject* list = Of(G().TargetImages_TreeBox);
    const int width = window->minWidth;
    const int listHeight = list->height;
    const auto& bar = G().Info_SectionBar;
    const auto barAt = std::find(host.created.begin(), host.created.end(), Of(bar));
    // A section bar's host objects run bar, title, toggle, so bar + 2 is the toggle. Hiding the
    // information section leaves the list open, so the window may change height but keeps its
    // width.
    host.Click(*(barAt + 2));  // the information section's toggle
    EXPECT_FALSE(Of(G().Info_Control)->visible);
    EXPECT_EQ(list->minHeight, f.listMinimum) << f.fontHeight;
    EXPECT_EQ(list->maxHeight, trvx::test::kFakeNoMaximum);
    EXPECT_EQ(window->minHeight, 0) << "the list is open: the window may shrink";
    EXPECT_EQ(window->maxHeight, trvx::test::kFakeNoMaximum);
    EXPECT_EQ(window->minWidth, width);
    EXPECT_EQ(window->maxWidth, width);
    // While the window is re-fitted, the list is fixed at its current height by exactly one
    // SetControlFixedSize call; afterwards its own minimum height applies again.
    EXPECT_EQ(host.CallsOf("Control/SetControlFixedSize(" + trvx::test::RecordingHost::Text(list) +
                           ", -1, " + std::to_string(listHeight) + ")")
                  .size(),
              1u)
        << "the list was not held at its height while the window was re-fitted";

    const auto targetBarAt =
        std::find(host.created.begin(), host.created.end(), Of(G().TargetImages_SectionBar));
    // With the list's section closed the window height is fixed; reopening the section frees the
    // minimum again.
    host.Click(*(targetBarAt + 2));  // closes the list's section
    EXPECT_FALSE(Of(G().TargetImages_Control)->visible);
    EXPECT_EQ(window->minHeight, window->height);
    EXPECT_EQ(window->maxHeight, window->height) << "closed list: the height stays fixed";
    host.Click(*(targetBarAt + 2));
    EXPECT_TRUE(Of(G().TargetImages_Control)->visible);
    EXPECT_EQ(window->minHeight, 0);
  }
}

TEST_F(Synchronisation, ApplyRunsTheWorkingInstanceApplyGlobalACopy) {
  Launch();
  D::ApplyInstance(Handle());
  const std::string launch = "Global/LaunchProcessInstance(" +
                             trvx::test::RecordingHost::Text(process) + ", ";
  // Apply launches the working instance itself. ApplyGlobal launches another object, a copy, and
  // passes 2 instead of 3 in the third argument.
  EXPECT_EQ(host.CallsOf("Global/LaunchProcessInstance"),
            V{launch + trvx::test::RecordingHost::Text(&iface->Instance()) + ", 3, 0)"});
  host.calls.clear();
  D::ApplyInstanceGlobal(Handle());
  const V calls = host.CallsOf("Global/LaunchProcessInstance");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].find(launch), 0u);
  EXPECT_EQ(calls[0].find(trvx::test::RecordingHost::Text(&iface->Instance())), std::string::npos)
      << "the global execution ran the working instance, not a copy";
  EXPECT_NE(calls[0].find(", 2, 0)"), std::string::npos);
}

TEST_F(Synchronisation, TheFirstLaunchCentresTheWindowAndUnloadSavesItsPlace) {
  Launch();
  // The first launch centres the window on the screen centre the host reports. Unload then stores
  // exactly four geometry settings under Interfaces/TRVXnml/Geometry, keeping a negative top.
  EXPECT_EQ(window->x, host.screenCenterX - window->width / 2);
  EXPECT_EQ(window->y, host.screenCenterY - window->height / 2);
  window->x = 12;
  window->y = -40;
  ModuleContextDispatcher::OnUnload();
  EXPECT_EQ(host.settings[u"Interfaces/TRVXnml/Geometry/Left"], 12);
  EXPECT_EQ(host.settings[u"Interfaces/TRVXnml/Geometry/Top"], -40);
  EXPECT_EQ(host.settings[u"Interfaces/TRVXnml/Geometry/Width"], window->width);
  EXPECT_EQ(host.settings[u"Interfaces/TRVXnml/Geometry/Height"], window->height);
  EXPECT_EQ(host.settings.size(), 4u);
}

}  // namespace
}  // namespace px::test
