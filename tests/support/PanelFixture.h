// The TRVXnml module object, process and interface installed over a fake
// widget host, with the interface's tool window handed over and, on request,
// the panel launched; removed afterwards.
#ifndef TRVX_TESTS_SUPPORT_PANELFIXTURE_H
#define TRVX_TESTS_SUPPORT_PANELFIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/InterfaceDispatcher.h"
#include "framework/MetaModule.h"
#include "host/APIInterface.h"
#include "interface/GUIData.h"
#include "interface/TRVXInterface.h"
#include "module/TRVXModule.h"
#include "process/TRVXInstance.h"
#include "process/TRVXProcess.h"
#include "tests/support/FakeWidgetHost.h"

namespace px::test {

class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Bind();
    SetModuleHandle(&moduleHandle);
    new TRVXModule;
    process = new TRVXProcess;
    iface = new TRVXInterface;
    window = host.CreateWindow();
  }
  void TearDown() override {
    delete Module;
    SetModuleHandle(nullptr);
  }

  api_handle Handle() const {
    return static_cast<api_handle>(static_cast<ProcessInterface*>(iface));
  }
  // The host's first call, then a launch for the interface's own process.
  void Launch() {
    if (iface->Handle() == nullptr) {
      ASSERT_EQ(InterfaceDispatcher::Initialize(Handle(), window), 1);
    }
    api_bool dynamic = 1;
    uint32_t flags = 0;
    ASSERT_EQ(InterfaceDispatcher::Launch(Handle(), nullptr, nullptr, &dynamic, &flags), 1);
    ASSERT_EQ(dynamic, 0);
  }
  const TRVXInterface::GUIData& G() const { return *iface->Controls(); }
  static trvx::test::FakeObject* Of(const Control& c) {
    return trvx::test::FakeWidgetHost::Of(c.Handle());
  }
  static trvx::test::FakeObject* Of(const Sizer& s) {
    return trvx::test::FakeWidgetHost::Of(s.Handle());
  }
  // The working instance's target paths and explicit output paths.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& item : iface->Instance().targetItems.Get()) {
      std::string row = item.targetPath.ToStdUTF8();
      if (!item.outputXnmlPath.IsEmpty()) row += " -> " + item.outputXnmlPath.ToStdUTF8();
      rows.push_back(row);
    }
    return rows;
  }
  // The list's nodes, in child order: the text of `column`.
  std::vector<std::string> Nodes(int column = 0) const {
    std::vector<std::string> texts;
    for (auto* node : Of(G().TargetImages_TreeBox)->nodes)
      texts.push_back(String(node->colText[column].c_str()).ToStdUTF8());
    return texts;
  }
  void Click(const Control& c) { host.Click(c.Handle()); }
  // An instance with `paths` as rows (explicit output "o" when `withOutput`).
  TRVXInstance Instance(const std::vector<const char*>& paths, bool withOutput = false) const {
    TRVXInstance p(process);
    for (const char* path : paths) p.targetItems.Mutable().push_back({path, withOutput ? "o" : ""});
    return p;
  }

  trvx::test::FakeWidgetHost host;
  int moduleHandle = 0;
  TRVXProcess* process = nullptr;
  TRVXInterface* iface = nullptr;
  trvx::test::FakeObject* window = nullptr;
};

}  // namespace px::test

#endif
