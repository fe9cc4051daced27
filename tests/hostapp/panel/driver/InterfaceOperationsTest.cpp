// Import (validated), reset, new instances, export and a second launch.
#include <QPushButton>

#include <fstream>

#include "hostapp/trvxnml/InstanceFile.h"
#include "tests/support/panel/PanelHostFixture.h"

namespace hostapp::panel::testing {
namespace {

using Strings = std::vector<std::string>;

class InterfaceOperations : public PanelHostFixture {
 protected:
  // The ofstream temporary is closed at the end of the statement, so the file is complete before
  // the path is returned and imported.
  std::string WriteJson(const std::string& name, const std::string& json) {
    const std::string path = (dir_ + "/").toStdString() + name;
    std::ofstream(path) << json;
    return path;
  }
};

TEST_F(InterfaceOperations, ImportKeepsTheImportedOrderUntilTheNextEdit) {
  host_->Import(WriteJson("in.json", R"({"targetItems": [["/d/xnml_c.xisf"], ["/d/xnml_a.xisf"]],
      "outputDirectory": "/o", "overwriteExistingFiles": true, "useWeightPostfix": false})"));
  // Import keeps the file's order, c before a, in both the targets and the tree.
  EXPECT_EQ(Targets(), (Strings{"/d/xnml_c.xisf", "/d/xnml_a.xisf"}));
  EXPECT_EQ(NodeTexts(0), (Strings{"/d/xnml_c.xisf", "/d/xnml_a.xisf"}));
  EXPECT_EQ(As<QLineEdit>("OutputDirectory_Edit").text(), "/o");
  EXPECT_TRUE(As<QAbstractButton>("OverwriteExistingFiles_CheckBox").isChecked());
  EXPECT_FALSE(As<QAbstractButton>("UseWeightPostfix_CheckBox").isChecked());
  AddFiles({"/d/xnml_b.xisf"});
  // The next edit sorts the list, so adding b gives a, b, c.
  EXPECT_EQ(Targets(), (Strings{"/d/xnml_a.xisf", "/d/xnml_b.xisf", "/d/xnml_c.xisf"}));
}

TEST_F(InterfaceOperations, UnreadableImportsFailInTheHost) {
  EXPECT_THROW(host_->Import((dir_ + "/missing.json").toStdString()), PanelError);
  // A missing file and a targetItems that is not an array both throw PanelError. Neither leaves
  // any targets behind.
  EXPECT_THROW(host_->Import(WriteJson("bad.json", R"({"targetItems": 3})")), PanelError);
  EXPECT_TRUE(Targets().empty());
}

TEST_F(InterfaceOperations, ResetRestoresTheDefaults) {
  AddFiles({"/d/xnml_a.xisf"});
  Type("OutputDirectory_Edit", "/o");
  Click("OverwriteExistingFiles_CheckBox");
  Click("UseWeightPostfix_CheckBox");
  host_->Reset();
  const InstanceParameters p = CurrentInstance();
  // Reset brings back default parameters equal to a default-constructed InstanceParameters.
  // useWeightPostfix is checked by default, so the click that cleared it is undone.
  EXPECT_EQ(p, InstanceParameters{});
  EXPECT_TRUE(NodeTexts(0).empty());
  EXPECT_EQ(As<QLineEdit>("OutputDirectory_Edit").text(), "");
  EXPECT_FALSE(As<QAbstractButton>("OverwriteExistingFiles_CheckBox").isChecked());
  EXPECT_TRUE(As<QAbstractButton>("UseWeightPostfix_CheckBox").isChecked());
}

TEST_F(InterfaceOperations, ExportedInstanceReadsBackAsConvertReadsIt) {
  AddFiles({"/d/xnml_b.xisf", "/d/xnml_a.xisf"});
  Type("OutputDirectory_Edit", "/out");
  Click("OverwriteExistingFiles_CheckBox");
  const std::string path = (dir_ + "/out.json").toStdString();
  host_->Export(path);
  // The exported file is read back through ReadInstanceFile and compared with the panel's current
  // instance. useWeightPostfix was never touched, so it stays true.
  const InstanceParameters read = ReadInstanceFile(path);
  const InstanceParameters now = CurrentInstance();
  EXPECT_EQ(read.targetItems, now.targetItems);
  EXPECT_EQ(read.outputDirectory, u"/out");
  EXPECT_TRUE(read.overwriteExistingFiles);
  EXPECT_TRUE(read.useWeightPostfix);
  // Exporting into a directory that does not exist throws PanelError.
  EXPECT_THROW(host_->Export((dir_ + "/no/such/dir/x.json").toStdString()), PanelError);
}

TEST_F(InterfaceOperations, ASecondLaunchKeepsWhatTheUserDid) {
  AddFiles({"/d/xnml_a.xisf"});
  Type("OutputDirectory_Edit", "/o");
  Click("FullPaths_CheckBox");
  host_->Launch();
  EXPECT_EQ(Targets(), Strings{"/d/xnml_a.xisf"});
  EXPECT_EQ(As<QLineEdit>("OutputDirectory_Edit").text(), "/o");
  EXPECT_TRUE(As<QAbstractButton>("FullPaths_CheckBox").isChecked());
  // With FullPaths checked after the relaunch, column 1 shows the full path.
  EXPECT_EQ(NodeTexts(1), Strings{"/d/xnml_a.xisf"});
  EXPECT_EQ(host_->Window().windowTitle(), "TRVXnml");
}

TEST_F(InterfaceOperations, BottomBarFollowsTheFeatureBits) {
  auto bar = [&] {
    std::vector<std::string> texts;
    for (QPushButton* b : host_->Window().Bar().findChildren<QPushButton*>())
      texts.push_back(b->text().toStdString());
    return texts;
  };
  // 0x885: instance (0x001), global execution (0x004), reset (0x080), documentation (0x800).
  EXPECT_EQ(bar(), (Strings{"Export...", "Import...", "Apply Global", "Reset", "Documentation"}));
  // Unlike Press, this click presses every button with the matching text and records nothing when
  // none is found.
  auto click = [&](const char* text) {
    for (QPushButton* b : host_->Window().Bar().findChildren<QPushButton*>())
      if (b->text() == text) input::Click(*b);
  };

  AddFiles({"/d/xnml_a.xisf"});
  click("Reset");
  EXPECT_TRUE(Targets().empty());
  // Reset left the target list empty, so Apply Global reaches the module's refusal.
  click("Apply Global");  // an empty list: the module refuses, the host says why
  EXPECT_NE(ConsoleText().find("\x1b[31mNo target images have been defined.\x1b[39m"),
            std::string::npos)
      << ConsoleText();
  host_->Apply();  // no button for it; the module's own refusal is shown
  EXPECT_NE(ConsoleText().find("TRVXnml can only be executed in the global context."),
            std::string::npos);

  const QString exported = dir_ + "/bar.json";
  host_->Dialogs().QueueFiles({exported});
  click("Export...");
  EXPECT_TRUE(QFile::exists(exported));
  host_->Dialogs().QueueFiles({dir_ + "/missing.json"});
  // The bar does not throw when a file is missing. It writes the host's failure to the console, as
  // checked below.
  click("Import...");
  EXPECT_NE(ConsoleText().find("missing.json: cannot open instance file"), std::string::npos)
      << "the bar reports what the host cannot do on the console";
}

}  // namespace
}  // namespace hostapp::panel::testing
