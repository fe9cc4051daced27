// The target section: what the list takes, the row order, the view, the
// buttons, drag and drop, and opening a listed file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/Keyboard.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/TempDir.h"

namespace px::test {
namespace {

using trvx::test::FakeObject;
using trvx::test::FakeWidgetHost;
using V = std::vector<std::string>;

// Fixture for the target section. It launches the panel for each test and keeps two things from
// the launched panel: the fake object behind the target tree box, whose nodes, selection and
// current node the tests read and set, and the handle of its viewport, which the drag and drop
// tests pass to the host.
class TargetList : public PanelFixture {
 protected:
  // Launch runs after the base setup and before the tree box is looked up, so tree and viewport
  // refer to the panel of this test.
  void SetUp() override {
    PanelFixture::SetUp();
    Launch();
    tree = Of(G().TargetImages_TreeBox);
    viewport = const_cast<TreeBox&>(G().TargetImages_TreeBox).Viewport().Handle();
  }
  // Queues one answer for the next file dialog and then clicks the add button. ACancelledAdd
  // pushes false as the second field to stand for a cancelled dialog, so true here is an accepted
  // choice of these paths.
  void Add(std::vector<std::u16string> paths) {
    host.answers.push_back({false, true, std::move(paths)});
    Click(G().AddFiles_PushButton);
  }
  // Hands an instance straight to ImportProcess without any dialog. The rows keep the order given,
  // as the unsorted rows c, a, b in InvertSelection show. With withOutput set, each row also has
  // an output, shown as " -> o" in Rows().
  void Import(const std::vector<const char*>& paths, bool withOutput = false) {
    TRVXInstance p = Instance(paths, withOutput);
    iface->ImportProcess(p);
  }
  // Sets the selected flags directly on the fake nodes. Each index must be within the current node
  // count.
  void Select(std::vector<int> indices) {
    for (int i : indices) tree->nodes[size_t(i)]->selected = true;
  }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (size_t i = 0; i < tree->nodes.size(); ++i)
      if (tree->nodes[i]->selected) out.push_back(int(i));
    return out;
  }
  // Each ClearTreeBox call on the host counts as one rebuild of the view. Tests compare this count
  // before and after an action to tell a rebuild from a change made in place.
  size_t Rebuilds() const { return host.CallsOf("TreeBox/ClearTreeBox").size(); }

  FakeObject* tree = nullptr;
  api_handle viewport = nullptr;
};

// XNML_c, a_xnml_b and xnml.xisf are not targets and are dropped. The rest sort by UTF-16 code
// unit. "xnml_." comes before "xnml_B" because '.' is 0x2E and 'B' is 0x42. "B" comes before "a"
// (0x61). "/d/" comes before "/data/" because '/' is 0x2F. Both copies of xnml_a.xisf remain.
TEST_F(TargetList, AddTakesXnmlBaseNamesSortedByCodeUnitsDuplicatesIncluded) {
  Add({u"/d/xnml_b.xisf", u"/d/XNML_c.xisf", u"/d/xnml_B.xisf", u"/d/a_xnml_b.xisf",
       u"/d/xnml.xisf", u"/d/xnml_a.xisf", u"/d/xnml_.xisf", u"/data/xnml_b.fits",
       u"/d/xnml_a.xisf"});
  EXPECT_EQ(Rows(), (V{"/d/xnml_.xisf", "/d/xnml_B.xisf", "/d/xnml_a.xisf", "/d/xnml_a.xisf",
                       "/d/xnml_b.xisf", "/data/xnml_b.fits"}));
  EXPECT_EQ(Nodes(0), Rows());
  EXPECT_EQ(Nodes(1), (V{"xnml_.xisf", "xnml_B.xisf", "xnml_a.xisf", "xnml_a.xisf",
                         "xnml_b.xisf", "xnml_b.fits"}));
  for (FakeObject* node : tree->nodes) {
    EXPECT_EQ(node->colToolTip[1], node->colText[0]);
    EXPECT_EQ(node->colAlignment[1], 0x01);
    EXPECT_EQ(node->colToolTip.count(0), 0u) << "column 0 has a tooltip";
  }
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_EQ(host.dialogs[0].caption, u"TRVXnml: Select Target Images");
  EXPECT_EQ(host.dialogs[0].filters, host.readFilters);
  EXPECT_FALSE(host.dialogs[0].hasInitialDirectory);
  // Two column fits match two update suspensions, so column 1 is fitted once per rebuild and
  // updates end up enabled again.
  EXPECT_EQ(tree->columnFits[1], 2) << "column 1 is fitted once per rebuild";
  EXPECT_TRUE(tree->updatesEnabled);
  const std::string suspend =
      "Control/SetControlUpdatesEnabled(" + trvx::test::RecordingHost::Text(tree) + ", 0)";
  EXPECT_EQ(host.CallsOf(suspend).size(), 2u) << "updates not suspended for each rebuild";
}

// The first Add sets the baseline. A cancelled dialog must not rebuild. An accepted choice of a
// file that is not a target still rebuilds once, even though no row is added.
TEST_F(TargetList, ACancelledAddChangesNothingAnEmptyChoiceStillRebuilds) {
  Add({u"/d/xnml_b.xisf"});
  const size_t rebuilds = Rebuilds();
  host.answers.push_back({false, false, {}});
  Click(G().AddFiles_PushButton);
  EXPECT_EQ(Rebuilds(), rebuilds);
  Add({u"/d/other.xisf"});
  EXPECT_EQ(Rebuilds(), rebuilds + 1);
  EXPECT_EQ(Rows(), V{"/d/xnml_b.xisf"});
}

TEST_F(TargetList, ClearEmptiesRowsAndView) {
  Add({u"/d/xnml_a.xisf", u"/d/xnml_b.xisf"});
  Click(G().Clear_PushButton);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(tree->nodes.empty());
}

// With nothing selected, inverting selects every node. Inverting twice restores any selection.
// None of these steps clears the view or alters the rows or their outputs.
TEST_F(TargetList, InvertSelectionTwiceRestoresItAndTouchesNoRow) {
  Import({"/d/xnml_c", "/d/xnml_a", "/d/xnml_b"}, true);
  const size_t rebuilds = Rebuilds();
  Click(G().InvertSelection_PushButton);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2})) << "nothing selected: all become selected";
  Click(G().InvertSelection_PushButton);
  EXPECT_TRUE(Selected().empty());
  Select({1});
  Click(G().InvertSelection_PushButton);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  Click(G().InvertSelection_PushButton);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  EXPECT_EQ(Rebuilds(), rebuilds);
  EXPECT_EQ(Rows(), (V{"/d/xnml_c -> o", "/d/xnml_a -> o", "/d/xnml_b -> o"}));
}

// The view order is d, c, b, a, and indices 0 and 2 select d and b. The nodes of c and a survive
// as the same objects, and the removed nodes are released. The rows are rebuilt from the survivors
// and sorted to a, c without clearing the view. The second part shows that a removal with nothing
// selected still sorts the rows to y, z, while the view keeps z, y.
TEST_F(TargetList, RemoveSelectedKeepsTheOtherNodesAndRebuildsRowsFromThem) {
  Import({"/d/xnml_d", "/d/xnml_c", "/d/xnml_b", "/d/xnml_a"}, true);
  const std::vector<FakeObject*> before = tree->nodes;
  const size_t rebuilds = Rebuilds();
  Select({0, 2});
  Click(G().RemoveSelected_PushButton);
  EXPECT_EQ(Rows(), (V{"/d/xnml_a", "/d/xnml_c"})) << "explicit outputs survived";
  EXPECT_EQ(tree->nodes, (std::vector<FakeObject*>{before[1], before[3]})) << "view rebuilt";
  EXPECT_EQ(Rebuilds(), rebuilds);
  EXPECT_TRUE(before[0]->released && before[2]->released);

  Import({"/d/xnml_z", "/d/xnml_y"}, true);
  Click(G().RemoveSelected_PushButton);
  EXPECT_EQ(Rows(), (V{"/d/xnml_y", "/d/xnml_z"})) << "nothing selected still clears and sorts";
  EXPECT_EQ(Nodes(0), (V{"/d/xnml_z", "/d/xnml_y"}));
}

// The checkbox switches only the text of column 1 between the base name and the full path. The
// tooltip of column 1 stays the full path, and the rows are unchanged.
TEST_F(TargetList, FullPathsSwitchesColumnOneOnly) {
  Add({u"/d/e/xnml_1.xisf"});
  Click(G().FullPaths_CheckBox);
  EXPECT_EQ(Nodes(1), V{"/d/e/xnml_1.xisf"});
  EXPECT_EQ(tree->nodes[0]->colToolTip[1], u"/d/e/xnml_1.xisf");
  Click(G().FullPaths_CheckBox);
  EXPECT_EQ(Nodes(1), V{"xnml_1.xisf"});
  EXPECT_EQ(Rows(), V{"/d/e/xnml_1.xisf"});
}

// The current node is kept by its index. Index 1 of five nodes becomes the node at index 1 of the
// next four. Index 3 has no node among three, so no node is current afterwards, and an import then
// leaves it unset.
TEST_F(TargetList, TheCurrentNodeFollowsItsIndex) {
  Import({"/d/xnml_1", "/d/xnml_2", "/d/xnml_3", "/d/xnml_4", "/d/xnml_5"});
  tree->current = tree->nodes[1];
  Import({"/d/xnml_9", "/d/xnml_8", "/d/xnml_7", "/d/xnml_6"});
  ASSERT_NE(tree->current, nullptr);
  EXPECT_EQ(tree->current, tree->nodes[1]);
  tree->current = tree->nodes[3];
  Import({"/d/xnml_1", "/d/xnml_2", "/d/xnml_3"});
  EXPECT_EQ(tree->current, nullptr) << "the fourth node of three";
  Import({"/d/xnml_1"});
  EXPECT_EQ(tree->current, nullptr);
}

// other.xisf is not a target. Mapping any extension to a non-null format handle makes every file
// count as readable. A drag is accepted even for a missing path or an empty string. A plain folder
// drop takes only the targets directly inside it. With Meta the drop also searches subfolders,
// adds the loose file and skips the missing gone.xisf. "/in/sub/" sorts before "/in/xnml_" because
// 's' is 0x73 and 'x' is 0x78.
TEST_F(TargetList, DropsTakeFilesAndFoldersRecursiveOnlyWithMeta) {
  trvx::test::TempDir dir;
  const std::string one = dir.Touch("in/xnml_1.xisf");
  dir.Touch("in/other.xisf");
  const std::string two = dir.Touch("in/sub/xnml_2.xisf");
  const std::string loose = dir.Touch("xnml_3.fits");
  int anyFormat = 0;
  host.handles["FileFormat/GetFileFormatByFileExtension"] = &anyFormat;
  auto u16 = [](const std::string& s) { return String::UTF8ToUTF16(s).Str(); };

  EXPECT_TRUE(host.Drag(viewport, {u"/no/such/thing", u""}));
  EXPECT_TRUE(host.Drop(viewport, {u16(dir / "in")}));
  EXPECT_EQ(Rows(), V{one});
  Click(G().Clear_PushButton);
  EXPECT_TRUE(host.Drop(viewport, {u16(dir / "in"), u16(loose), u16(dir / "gone.xisf")},
                        KeyModifier::Meta));
  EXPECT_EQ(Rows(), (V{two, one, loose})) << "/in/sub/ sorts before /in/xnml_";
  EXPECT_EQ(host.CallsOf("Global/GetKeyboardModifiers").size(), 2u);
  EXPECT_TRUE(host.console.empty()) << host.console;
}

// The rows were imported as b, a. A drop that adds nothing still sorts them to a, b and rebuilds
// the view once, without writing to the console.
TEST_F(TargetList, AVanishedOrEmptyDropAddsNothingSaysNothingButRebuilds) {
  Import({"/d/xnml_b", "/d/xnml_a"});
  const size_t rebuilds = Rebuilds();
  EXPECT_TRUE(host.Drop(viewport, {u"/no/such/xnml_1.xisf", u"  "}));
  EXPECT_EQ(Rows(), (V{"/d/xnml_a", "/d/xnml_b"})) << "not sorted after the drop";
  EXPECT_EQ(Rebuilds(), rebuilds + 1);
  EXPECT_TRUE(host.console.empty()) << host.console;
}

// Activation works on the node's file whatever the column: activating column 1 and column 0 of
// node 1 both open that file. Each activation loads the two images of /d/xnml_a.xisf, which gives
// four windows and two load calls.
TEST_F(TargetList, ActivationOpensOneWindowPerImageOfTheNodesFile) {
  Import({"/d/xnml_b.xisf", "/d/xnml_a.xisf"});
  host.imagesInFile[u"/d/xnml_a.xisf"] = 2;
  host.Activate(tree, 1, 1);
  host.Activate(tree, 1, 0);
  ASSERT_EQ(host.imageWindows.size(), 4u);
  for (FakeObject* w : host.imageWindows) {
    EXPECT_EQ(w->path, u"/d/xnml_a.xisf");
    EXPECT_TRUE(w->shown);
    EXPECT_TRUE(w->zoomedToFit);
    ASSERT_NE(w->currentView, nullptr);
    EXPECT_EQ(w->currentView->window, w);
  }
  const std::string load = "ImageWindow/LoadImageWindows(\"/d/xnml_a.xisf\", \"\", \"\", 0, 1";
  EXPECT_EQ(host.CallsOf(load).size(), 2u) << "not opened as an original with messages allowed";
}

// Activating the only row with no image count set for its file ends in the host's load error on
// the console. A stray node then gives the view two nodes for one row. Activating the node at
// index 1 reports corrupted structures and loads no file.
TEST_F(TargetList, AFileThatCannotBeOpenedAndACorruptedListAreReported) {
  Import({"/d/xnml_a.xisf"});
  host.Activate(tree, 0, 1);
  EXPECT_NE(host.console.find("LoadImageWindows(): API function error"), std::string::npos)
      << host.console;

  host.console.clear();
  host.loadedPaths.clear();
  TreeBox::Node stray(const_cast<TreeBox&>(G().TargetImages_TreeBox));  // more nodes than rows
  stray.SetText(0, "/d/xnml_z.xisf");
  host.Activate(tree, 1, 1);
  EXPECT_NE(host.console.find("*** Error: TRVXnmlInterface: *Warning* Corrupted interface "
                              "structures"),
            std::string::npos)
      << host.console;
  EXPECT_TRUE(host.loadedPaths.empty()) << "a file was opened";
}

}  // namespace
}  // namespace px::test
