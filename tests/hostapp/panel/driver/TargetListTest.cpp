// The target list driven through real Qt events: which files are taken, row
// order, the buttons, drops with and without the modifier, and activation.
#include <QFileInfo>

#include "hostapp/panel/objects/HostObjects.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "tests/support/hostapp/XisfMultiImageFixture.h"
#include "tests/support/panel/PanelHostFixture.h"

#include <fstream>

namespace hostapp::panel::testing {
namespace {

using Strings = std::vector<std::string>;

class TargetList : public PanelHostFixture {};

TEST_F(TargetList, AddTakesXnmlBaseNamesAndSortsByCodeUnits) {
  // Only names that begin with lower-case "xnml_" are taken. "XNML_a", "a_xnml_b" and a bare
  // "xnml" are dropped, while "xnml_" alone and a .fits file are kept.
  AddFiles({"/d/xnml_b.xisf", "/d/XNML_a.xisf", "/d/xnml_B.xisf", "/d/a_xnml_b.xisf",
            "/d/xnml.xisf", "/d/xnml_a.xisf", "/d/xnml_.xisf", "/data/xnml_b.fits"});
  // Rows sort by code units. "xnml_." comes before "xnml_B" because '.' (0x2E) is less than 'B'
  // (0x42). 'B' comes before 'a' (0x61), and "/d/" comes before "/data/" because '/' (0x2F) is
  // less than 'a'.
  const Strings rows = {"/d/xnml_.xisf", "/d/xnml_B.xisf", "/d/xnml_a.xisf", "/d/xnml_b.xisf",
                        "/data/xnml_b.fits"};
  EXPECT_EQ(Targets(), rows);
  EXPECT_EQ(NodeTexts(0), rows) << "one node per row, in row order";
  // By default, column 1 shows only the base name of each row.
  EXPECT_EQ(NodeTexts(1), (Strings{"xnml_.xisf", "xnml_B.xisf", "xnml_a.xisf", "xnml_b.xisf",
                                   "xnml_b.fits"}));
  // The tooltip of column 1 carries the full path of its row.
  EXPECT_EQ(Tree().Model().Children(nullptr)[1]->ToolTip(1), "/d/xnml_B.xisf");
  EXPECT_EQ(ConsoleText(), "") << "ignored names make no message";
}

TEST_F(TargetList, DuplicatesStayAndCancelledDialogsChangeNothing) {
  AddFiles({"/d/xnml_a.xisf"});
  // The same path added twice gives two rows; adding does not remove duplicates.
  AddFiles({"/d/xnml_a.xisf"});
  EXPECT_EQ(Targets(), (Strings{"/d/xnml_a.xisf", "/d/xnml_a.xisf"}));
  // A queued cancel, an empty queue and a directory answer each leave the two rows alone.
  host_->Dialogs().QueueCancel();
  Click("AddFiles_PushButton");
  Click("AddFiles_PushButton");  // no answer queued: cancelled too
  host_->Dialogs().QueueDirectory("/d");
  Click("AddFiles_PushButton");  // an answer of the other kind
  EXPECT_EQ(Targets().size(), 2u);
}

TEST_F(TargetList, ClearInvertAndRemoveSelected) {
  AddFiles({"/d/xnml_c.xisf", "/d/xnml_a.xisf", "/d/xnml_b.xisf"});
  // Collects the selected flags of the top-level nodes in row order.
  auto selected = [&] {
    std::vector<bool> s;
    for (const TreeNode* n : Tree().Model().Children(nullptr)) s.push_back(n->IsSelected());
    return s;
  };
  // Rows are sorted as a, b, c, so index 1 is xnml_b. Inverting gives true, false, true.
  Tree().SetNodeSelected(Tree().Model().Children(nullptr)[1], true);  // xnml_b
  Click("InvertSelection_PushButton");
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, true}));
  Click("InvertSelection_PushButton");
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false})) << "twice restores";

  // After the second invert only xnml_b is selected. Removing it leaves a and c, and the tree
  // shrinks to two nodes.
  Click("RemoveSelected_PushButton");
  EXPECT_EQ(Targets(), (Strings{"/d/xnml_a.xisf", "/d/xnml_c.xisf"}));
  EXPECT_EQ(NodeTexts(0).size(), 2u);
  Click("Clear_PushButton");
  EXPECT_TRUE(Targets().empty());
  EXPECT_TRUE(NodeTexts(0).empty());
}

TEST_F(TargetList, RemoveSelectedDropsOutputPathsOfImportedRows) {
  const QString file = dir_ + "/in.json";
  // Each imported item pairs a target with an output path. The file lists b before a.
  std::ofstream(file.toStdString())
      << R"({"targetItems": [["/d/xnml_b.xisf", "/o/b.xnml"], ["/d/xnml_a.xisf", "/o/a.xnml"]]})";
  host_->Import(file.toStdString());
  // The import keeps the file's order, so row 0 is still xnml_b with its output.
  EXPECT_EQ(Utf16ToUtf8(CurrentInstance().targetItems[0].second), "/o/b.xnml");
  // With nothing selected, Remove Selected still rebuilds the rows. They are sorted again and
  // every output path is cleared.
  Click("RemoveSelected_PushButton");  // nothing selected
  const InstanceParameters p = CurrentInstance();
  ASSERT_EQ(p.targetItems.size(), 2u);
  EXPECT_EQ(Utf16ToUtf8(p.targetItems[0].first), "/d/xnml_a.xisf") << "sorted again";
  EXPECT_TRUE(p.targetItems[0].second.empty());
  EXPECT_TRUE(p.targetItems[1].second.empty());
}

TEST_F(TargetList, FullPathsSwitchesTheShownColumn) {
  AddFiles({"/d/xnml_1.xisf"});
  Click("FullPaths_CheckBox");
  // Full paths switches column 1 to the whole path. A second click brings back the base name,
  // while the tooltip keeps the full path throughout.
  EXPECT_EQ(NodeTexts(1), Strings{"/d/xnml_1.xisf"});
  Click("FullPaths_CheckBox");
  EXPECT_EQ(NodeTexts(1), Strings{"xnml_1.xisf"});
  EXPECT_EQ(Tree().Model().Children(nullptr)[0]->ToolTip(1), "/d/xnml_1.xisf");
  EXPECT_FALSE(Tree().ColumnVisible(0)) << "the Path column is never shown";
}

TEST_F(TargetList, CurrentNodeFollowsItsIndexThroughRebuilds) {
  AddFiles({"/d/xnml_1.xisf", "/d/xnml_2.xisf", "/d/xnml_3.xisf", "/d/xnml_4.xisf",
            "/d/xnml_5.xisf"});
  auto currentIndex = [&] { return Tree().Model().ChildIndex(Tree().CurrentNode()); };
  // The current node is tracked by its index. After the rebuild, a new node at index 1 is current.
  Tree().SetCurrentNode(Tree().Model().Children(nullptr)[1]);
  Click("FullPaths_CheckBox");  // rebuilds the list
  EXPECT_EQ(currentIndex(), 1);
  // Index 4 is current when an import leaves only four rows, so there is no node to carry it to.
  Tree().SetCurrentNode(Tree().Model().Children(nullptr)[4]);
  const std::string four = (dir_ + "/four.json").toStdString();
  std::ofstream(four) << R"({"targetItems": [["/d/a"], ["/d/b"], ["/d/c"], ["/d/d"]]})";
  host_->Import(four);
  EXPECT_EQ(Tree().CurrentNode(), nullptr) << "the fifth of four nodes is no node";
}

TEST_F(TargetList, DropsTakeFoldersRecursivelyOnlyWithTheModifier) {
  // Of the files made under dir_, only xnml_1 sits directly in the folder with a matching name.
  // other.xisf does not match, and xnml_2 is in a sub folder.
  const QString one = File("drop/xnml_1.xisf");
  File("drop/other.xisf");
  const QString two = File("drop/sub/xnml_2.xisf");
  QWidget& viewport = *Tree().viewport();
  // Acceptance at drag time does not check that the paths exist.
  EXPECT_TRUE(input::DragFiles(viewport, {"/no/such/thing"})) << "the list accepts any drag";

  // A plain drop of a folder takes only the matching files directly inside it.
  ASSERT_TRUE(input::DropFiles(viewport, {dir_ + "/drop"}));
  EXPECT_EQ(Targets(), Strings{one.toStdString()});
  Click("Clear_PushButton");
  // With Control held, sub folders are searched as well, so xnml_2 is found.
  ASSERT_TRUE(input::DropFiles(viewport, {dir_ + "/drop"}, Qt::ControlModifier));
  // Rows sort by code units: ".../drop/sub/..." before ".../drop/xnml_1...".
  EXPECT_EQ(Targets(), (Strings{two.toStdString(), one.toStdString()}));

  Click("Clear_PushButton");
  // A path that no longer exists is skipped without a message, and the existing file beside it is
  // still added.
  ASSERT_TRUE(input::DropFiles(viewport, {dir_ + "/vanished", one}));
  EXPECT_EQ(Targets(), Strings{one.toStdString()}) << "a vanished path adds nothing";
  EXPECT_EQ(ConsoleText(), "");
}

TEST_F(TargetList, ActivationOpensOneWindowPerImage) {
  const QString path = dir_ + "/xnml_two.xisf";
  // Writes a file holding two images from the shared test fixture.
  std::ofstream(path.toStdString(), std::ios::binary) << hostapp::testing::TwoImageFile();
  AddFiles({path});
  const size_t before = Context().OpenImageWindows().size();
  // Activating column 1 of the only row opens one window per image in the file, hence before + 2.
  Tree().onNodeActivated(Tree().Model().Children(nullptr)[0], 1);
  const std::vector<ImageWindow*> windows = Context().OpenImageWindows();
  ASSERT_EQ(windows.size(), before + 2);
  for (size_t i = before; i < windows.size(); ++i) {
    EXPECT_TRUE(windows[i]->isVisible());
    EXPECT_EQ(windows[i]->FilePath(), path);
    // The windows this test caused to open are deleted here.
    delete windows[i];
  }
}

TEST_F(TargetList, ANodeWithoutARowIsACorruptedStructure) {
  AddFiles({"/d/xnml_a.xisf"});
  // A node the host adds behind the module's back: more nodes than rows.
  auto* stray = new NodeObject;
  // The stray node has text only in column 0. Inserting at -1 puts it after the one real row, so
  // there are two nodes for one row.
  TreeBoxModel::SetText(stray, 0, "/d/xnml_z.xisf");
  Tree().Model().Insert(nullptr, -1, stray);
  const size_t before = Context().OpenImageWindows().size();
  // Activating the node that has no row logs the warning and opens nothing.
  Tree().onNodeActivated(stray, 1);
  EXPECT_NE(ConsoleText().find("TRVXnmlInterface: *Warning* Corrupted interface structures"),
            std::string::npos)
      << ConsoleText();
  EXPECT_EQ(Context().OpenImageWindows().size(), before) << "no file is opened";
}

}  // namespace
}  // namespace hostapp::panel::testing
