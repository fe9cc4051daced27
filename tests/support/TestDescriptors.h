// Minimal concrete descriptors for exercising the framework's defaults:
// a module, a process that overrides only Id/Create/Clone, an instance that
// overrides nothing, and an interface that overrides only Id/Process.
#ifndef TRVX_TESTS_SUPPORT_TESTDESCRIPTORS_H
#define TRVX_TESTS_SUPPORT_TESTDESCRIPTORS_H

#include "framework/MetaModule.h"
#include "framework/MetaProcess.h"
#include "framework/ProcessImplementation.h"
#include "framework/ProcessInterface.h"
#include "host/APIInterface.h"

namespace px::test {

class TestModule : public MetaModule {
 public:
  const char* Version() const override { return "PIXINSIGHT_MODULE_VERSION_0.0.0.0.eng"; }
  IsoString Name() const override { return "Test"; }
  String Description() const override { return String(); }
  String Company() const override { return String(); }
  String Author() const override { return String(); }
  String Copyright() const override { return String(); }
  String TradeMarks() const override { return String(); }
  String OriginalFileName() const override { return String(); }
  void GetReleaseDate(int& y, int& m, int& d) const override { y = m = d = 0; }
};

class BareInstance : public ProcessImplementation {
 public:
  using ProcessImplementation::ProcessImplementation;
};

class BareProcess : public MetaProcess {
 public:
  IsoString Id() const override { return "Bare"; }
  ProcessImplementation* Create() const override { return new BareInstance(this); }
  ProcessImplementation* Clone(const ProcessImplementation& p) const override {
    return new BareInstance(static_cast<const BareInstance&>(p));
  }
};

// An interface that overrides only what it must, for `process`.
class BareInterface : public ProcessInterface {
 public:
  explicit BareInterface(MetaProcess* process = nullptr) : process_(process) {}
  IsoString Id() const override { return "Bare"; }
  MetaProcess* Process() const override { return process_; }

 private:
  MetaProcess* process_;
};

// Owns a module object for the life of a test and removes it afterwards.
struct ModuleScope {
  ModuleScope() : module(new TestModule) {}
  ~ModuleScope() { delete module; }
  TestModule* module;
};

}  // namespace px::test

#endif
