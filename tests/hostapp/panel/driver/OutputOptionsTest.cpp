// The output section: the directory edit trims what is typed and takes one
// dropped folder; the check boxes write their state at each click.
#include "tests/support/panel/PanelHostFixture.h"

namespace hostapp::panel::testing {
namespace {

class OutputOptions : public PanelHostFixture {
 protected:
  // Reads the output directory back from the module's current instance parameters, converted from
  // UTF-16, so each check sees what was written and not only what the edit shows.
  std::string Directory() { return Utf16ToUtf8(CurrentInstance().outputDirectory); }
};

TEST_F(OutputOptions, TypedDirectoryIsTrimmedAtEnterAndAtFocusLoss) {
  // Both the leading spaces and the trailing tab are cut, while the inner space stays: "  /data/my
  // out\t" becomes "/data/my out" in the parameter and in the edit.
  Type("OutputDirectory_Edit", "  /data/my out\t");
  EXPECT_EQ(Directory(), "/data/my out");
  EXPECT_EQ(As<QLineEdit>("OutputDirectory_Edit").text(), "/data/my out");
  // Typing nothing at all clears the parameter to an empty string.
  Type("OutputDirectory_Edit", "");
  EXPECT_EQ(Directory(), "");

  auto& edit = As<QLineEdit>("OutputDirectory_Edit");
  edit.setFocus();
  input::TypeText(edit, " /typed ");
  // Moving focus to another widget is the second point at which the text is taken and trimmed.
  Widget("FullPaths_CheckBox").setFocus();  // the focus leaves the edit
  // The focus change is delivered before the parameter is read.
  QApplication::processEvents();
  EXPECT_EQ(Directory(), "/typed");
}

TEST_F(OutputOptions, DirectoryEditTakesExactlyOneExistingFolder) {
  const QString folder = dir_ + "/out dir";
  QDir().mkpath(folder);
  const QString file = File("a.xisf");
  QWidget& edit = Widget("OutputDirectory_Edit");
  // Two paths are refused at drag time, even though both are folders. A single regular file is
  // refused both at drag and at drop.
  EXPECT_FALSE(input::DragFiles(edit, {folder, dir_}));
  EXPECT_FALSE(input::DragFiles(edit, {file}));
  EXPECT_FALSE(input::DropFiles(edit, {file}));
  // None of the refused drags or drops wrote anything.
  EXPECT_EQ(Directory(), "");
  // Only a single existing folder is accepted. Its drop writes the path to the parameter and to
  // the edit alike.
  EXPECT_TRUE(input::DragFiles(edit, {folder}));
  EXPECT_TRUE(input::DropFiles(edit, {folder}));
  EXPECT_EQ(Directory(), folder.toStdString());
  EXPECT_EQ(As<QLineEdit>("OutputDirectory_Edit").text(), folder);
}

TEST_F(OutputOptions, BrowseButtonTakesTheConfirmedDirectory) {
  // A cancelled dialog leaves the directory as it was.
  host_->Dialogs().QueueCancel();
  Click("OutputDirectory_ToolButton");
  EXPECT_EQ(Directory(), "");
  host_->Dialogs().QueueDirectory("/chosen");
  Click("OutputDirectory_ToolButton");
  EXPECT_EQ(Directory(), "/chosen");
  EXPECT_EQ(As<QLineEdit>("OutputDirectory_Edit").text(), "/chosen");
}

TEST_F(OutputOptions, CheckBoxesWriteEachClick) {
  // The defaults are overwrite off and weight postfix on.
  EXPECT_FALSE(CurrentInstance().overwriteExistingFiles);
  EXPECT_TRUE(CurrentInstance().useWeightPostfix);
  Click("OverwriteExistingFiles_CheckBox");
  EXPECT_TRUE(CurrentInstance().overwriteExistingFiles);
  Click("OverwriteExistingFiles_CheckBox");
  EXPECT_FALSE(CurrentInstance().overwriteExistingFiles);
  // A single click turns the weight postfix from its default of on to off. The box and the
  // parameter agree afterwards.
  Click("UseWeightPostfix_CheckBox");
  EXPECT_FALSE(CurrentInstance().useWeightPostfix);
  EXPECT_FALSE(As<QAbstractButton>("UseWeightPostfix_CheckBox").isChecked());
}

}  // namespace
}  // namespace hostapp::panel::testing
