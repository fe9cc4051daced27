// A definition sequence made through the host functions, as a module makes
// it, and what the host keeps of it.
#include <gtest/gtest.h>

#include "hostapp/definition/DefinitionServices.h"
#include "hostapp/services/HostErrors.h"
#include "tests/support/hostapp/FakeModule.h"

namespace hostapp {
namespace {

// fake::Define runs the fake module's definition and returns what the host recorded. Its calls
// open with the module and process contexts and process "Fake", close by leaving the module
// context, and are all accepted.
TEST(DefinitionServices, RecordsTheFakeModuleInCallOrder) {
  const ModuleDefinition m = fake::Define();
  const std::vector<std::string> names = m.CallNames();
  ASSERT_GE(names.size(), 6u);
  EXPECT_EQ(names.front(), "ModuleDefinition/EnterModuleDefinitionContext");
  EXPECT_EQ(names[1], "ProcessDefinition/EnterProcessDefinitionContext");
  EXPECT_EQ(names[2], "ProcessDefinition/BeginProcessDefinition");
  EXPECT_EQ(m.calls[2].detail, "Fake");
  EXPECT_EQ(names.back(), "ModuleDefinition/ExitModuleDefinitionContext");
  for (const DefinitionCall& c : m.calls) EXPECT_TRUE(c.accepted) << c.function;

  // The table's columns are defined between its own begin and end.
  std::vector<std::string> tableCalls;
  // `inTable` is set again at every BeginParameterDefinition, so only the calls of the "items
  // table" parameter are collected. The End check comes after the push, so the End call itself is
  // included. substr(18) drops the 18 characters of "ProcessDefinition/".
  bool inTable = false;
  for (const DefinitionCall& c : m.calls) {
    if (c.function == "ProcessDefinition/BeginParameterDefinition")
      inTable = c.detail == "items table";
    if (inTable)
      tableCalls.push_back(c.function.substr(18) + (c.detail.empty() ? "" : " " + c.detail));
    if (c.function == "ProcessDefinition/EndParameterDefinition") inTable = false;
  }
  // The column calls sit inside their table's begin and end. The string column "name" has an
  // unlock, allocation and length routine; the double column "weight" has only a lock routine and
  // a numeric default.
  const std::vector<std::string> expected = {
      "BeginParameterDefinition items table",
      "SetParameterProcessVersionRange 0 0",
      "SetParameterRequired 0",
      "SetParameterReadOnly 0",
      "SetParameterLockRoutine items",
      "SetParameterAllocationRoutine items",
      "SetParameterLengthQueryRoutine items",
      "BeginTableColumnDefinition name string",
      "SetParameterProcessVersionRange 0 0",
      "SetParameterRequired 0",
      "SetParameterReadOnly 0",
      "SetParameterLockRoutine name",
      "SetParameterUnlockRoutine name",
      "SetParameterAllocationRoutine name",
      "SetParameterLengthQueryRoutine name",
      "EndTableColumnDefinition name",
      "BeginTableColumnDefinition weight double",
      "SetParameterProcessVersionRange 0 0",
      "SetParameterRequired 0",
      "SetParameterReadOnly 0",
      "SetParameterLockRoutine weight",
      "SetDefaultNumericValue 0",
      "EndTableColumnDefinition weight",
      "SetTableRowLimits 0 3",
      "EndParameterDefinition items",
  };
  EXPECT_EQ(tableCalls, expected);
}

// The process keeps its id, category and version 0x102. It keeps the names of its eight routine
// setters in call order, a set clonation slot and an empty assignment slot. Its parameters come in
// definition order, shown as id and type name.
TEST(DefinitionServices, KeepsProcessPropertiesRoutinesAndParameters) {
  const ModuleDefinition m = fake::Define();
  ASSERT_EQ(m.processes.size(), 1u);
  const ProcessDefinition& p = m.processes[0];
  EXPECT_EQ(p.id, "Fake");
  EXPECT_EQ(p.category, "Testing");
  EXPECT_EQ(p.version, 0x102u);
  ASSERT_EQ(p.routines.order.size(), 8u);
  EXPECT_EQ(p.routines.order[0], "SetProcessCreationRoutine");
  EXPECT_EQ(p.routines.order[7], "SetProcessPostGlobalExecutionRoutine");
  EXPECT_NE(p.routines.clonation, nullptr);
  EXPECT_EQ(p.routines.assignment, nullptr);

  std::vector<std::string> ids;
  for (const ParameterDefinition& q : p.parameters)
    ids.push_back(q.id + ":" + ParameterTypeName(q.typeCode));
  EXPECT_EQ(ids, (std::vector<std::string>{"items:table", "label:string", "enabled:boolean",
                                           "frozen:boolean", "gain:double"}));
  const ParameterDefinition& items = p.parameters[0];
  ASSERT_EQ(items.columns.size(), 2u);
  EXPECT_EQ(items.columns[0].id, "name");
  EXPECT_NE(items.columns[0].unlock, nullptr);
  EXPECT_EQ(items.columns[1].defaultNumeric, 0.0);
  // The ASSERT guards the dereferences that follow. The later lookups of "frozen", "label" and
  // "enabled" are used without a check.
  const ParameterDefinition* gain = p.FindParameter("gain");
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->defaultNumeric, 2.5);
  EXPECT_EQ(gain->precision, 3);
  EXPECT_EQ(gain->scientificNotation, false);
  EXPECT_EQ(gain->numericRange, std::make_pair(0.0, 100.0));
  EXPECT_NE(gain->validation, nullptr);
  EXPECT_TRUE(p.FindParameter("frozen")->readOnly);
  EXPECT_EQ(p.FindParameter("label")->defaultString, std::u16string(u"none"));
  EXPECT_EQ(p.FindParameter("enabled")->defaultBoolean, true);
}

// With no context entered, BeginProcessDefinition is refused with kHostErrorState. ErrorMessage is
// called twice: the first call, with a null buffer, gives the length; the second fills a buffer of
// that size.
TEST(DefinitionServices, ARefusedCallReportsThroughTheHostsLastError) {
  ResetRecordedDefinitions();
  ClearHostError();
  int process = 0;
  EXPECT_EQ(FAKE_HOST_FN(ProcessDefinition, BeginProcessDefinition)(&process, "P"), 0);
  const uint32_t code = FAKE_HOST_FN(Global, LastError)();
  EXPECT_EQ(code, kHostErrorState);
  api_size length = 0;
  ASSERT_EQ(FAKE_HOST_FN(Global, ErrorMessage)(code, nullptr, &length), 1);
  std::u16string text(length, u'\0');
  ASSERT_EQ(FAKE_HOST_FN(Global, ErrorMessage)(code, text.data(), &length), 1);
  // The length counts a terminating character, which resizing to length - 1 drops.
  text.resize(length - 1);
  EXPECT_EQ(text,
            u"ProcessDefinition/BeginProcessDefinition: outside the process definition context");
  // The refused Begin leaves no definition context open.
  EXPECT_FALSE(DefinitionContextOpen());
  ResetRecordedDefinitions();
}

}  // namespace
}  // namespace hostapp
