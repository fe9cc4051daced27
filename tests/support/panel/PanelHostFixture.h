// The real module's panel in this process: a PanelHost with the module
// library loaded and the interface launched as trvxnml-panel shows it,
// scripted dialogs, a settings file of its own and the console recorded.
// Helpers reach the controls by their GUIData names and drive them with real
// Qt events.
#ifndef TRVX_TESTS_SUPPORT_PANEL_PANELHOSTFIXTURE_H
#define TRVX_TESTS_SUPPORT_PANEL_PANELHOSTFIXTURE_H

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/panel/driver/PanelHost.h"
#include "hostapp/panel/objects/ControlObject.h"
#include "hostapp/panel/platform/DialogAnswers.h"
#include "hostapp/panel/program/TrvxnmlPanel.h"
#include "hostapp/panel/script/InputSimulator.h"
#include "hostapp/panel/script/NameMap.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/panel/widgets/TreeBoxView.h"
#include "hostapp/trvxnml/InstanceParameters.h"
#include "tests/support/TempDir.h"

namespace hostapp::panel::testing {

class PanelHostFixture : public ::testing::Test {
 protected:
  // The real module, scripted dialogs, no console echo, the documentation
  // page of the source tree; settings in the test's directory under
  // `settingsFile`.
  PanelOptions Options(const QString& settingsFile, double ratio = 1.0) const {
    PanelOptions options;
    options.modulePath = TRVX_TEST_MODULE_PATH;
    options.process = TrvxnmlProcess();
    // The test program has no page beside it: the source tree's.
    options.process.documentation = TRVX_SOURCE_DIR "/docs/TRVXnml.html";
    options.pixelRatio = ratio;
    options.settingsPath = dir_ + "/" + settingsFile;
    options.scripted = true;
    options.echoConsole = false;
    return options;
  }
  // `ratio` is the display and resource pixel ratio.
  void StartPanel(double ratio = 1.0) {
    host_ = std::make_unique<PanelHost>(Options("settings.ini", ratio));
    HostConsole::Instance().StartRecording();
    host_->Load();
    host_->Launch();
    names_ = NameMap::FromCreationLog(host_->LaunchedObjects(), TrvxnmlGuiMembers());
  }
  void SetUp() override { StartPanel(); }
  void TearDown() override {
    host_.reset();
    HostConsole::Instance().StopRecording();
  }

  ControlObject& Object(const std::string& name) {
    const NamedObject* n = names_.Find(name);
    EXPECT_NE(n, nullptr) << name;
    return *static_cast<ControlObject*>(n->handle);
  }
  QWidget& Widget(const std::string& name) { return *Object(name).Widget(); }
  template <class W>
  W& As(const std::string& name) {
    return *qobject_cast<W*>(&Widget(name));
  }
  TreeBoxView& Tree() { return *Object("TargetImages_TreeBox").Tree(); }

  void Click(const std::string& name) {
    input::Click(Widget(name));
    QApplication::processEvents();
  }
  void AddFiles(const QStringList& paths) {
    host_->Dialogs().QueueFiles(paths);
    Click("AddFiles_PushButton");
  }
  void Type(const std::string& name, const QString& text) {
    auto& edit = As<QLineEdit>(name);
    edit.setFocus();
    edit.setText(text);
    input::PressKey(edit, Qt::Key_Return);
  }
  void Toggle(const std::string& sectionBar) {
    input::Click(*static_cast<ControlObject*>(names_.Find(sectionBar)->toggle)->Widget());
    QApplication::processEvents();
  }

  // The interface's instance as its instantiation routine copies it.
  InstanceParameters CurrentInstance() {
    const InterfaceInstance copy = host_->Instantiate();
    return ReadInstanceParameters(copy.Process(), copy.Handle());
  }
  // The instance's target paths, in row order.
  std::vector<std::string> Targets() {
    std::vector<std::string> t;
    for (const auto& row : CurrentInstance().targetItems)
      t.push_back(Utf16ToUtf8(row.first));
    return t;
  }
  // Column `column` of the list's nodes, in insertion order.
  std::vector<std::string> NodeTexts(int column) {
    std::vector<std::string> t;
    for (const TreeNode* n : Tree().Model().Children(nullptr))
      t.push_back(n->Text(column).toStdString());
    return t;
  }
  std::string ConsoleText() {
    std::string text;
    for (const ConsoleWrite& w : HostConsole::Instance().Recorded())
      text += Utf16ToUtf8(w.text) + (w.newline ? "\n" : "");
    return text;
  }
  // Creates an empty file (and its folders) under the test folder.
  QString File(const QString& relative) {
    const QString path = dir_ + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }

  // The test's own folder, gone with everything in it after the test.
  trvx::test::TempDir tmp_;
  QString dir_ = QString::fromStdString(tmp_.Path());
  std::unique_ptr<PanelHost> host_;
  NameMap names_;
};

}  // namespace hostapp::panel::testing

#endif
