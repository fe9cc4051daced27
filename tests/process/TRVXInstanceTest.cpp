/*
 * Drives TRVXInstance's parameter exchange the way the host does: through
 * ParameterContextDispatcher's Lock, Allocate and Length, and ProcessContextDispatcher's Assign
 * and view routines. The tests then check the instance fields behind those calls. HostSide wraps
 * one instance and turns each host step into dispatcher calls on that instance's handle. The
 * fixture gives each test two fresh instances of the fixture's process, a and b. The tests cover
 * defaults, string and row round trips, reallocation, neutral results for unserved parameters and
 * out-of-range rows, isolation after Assign and copying, refusal of view execution, and
 * out-of-memory reporting on the host console.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/ParameterContextDispatcher.h"
#include "framework/ProcessContextDispatcher.h"
#include "process/TRVXInstance.h"
#include "tests/support/TRVXFixture.h"

namespace px {
namespace {

using PD = ParameterContextDispatcher;
using D = ProcessContextDispatcher;

// Strips const so the parameter pointer converts to the api_handle the dispatchers take.
api_handle Handle(const MetaParameter* p) { return const_cast<MetaParameter*>(p); }
// Converts through ProcessImplementation* first, because handles are cast back to that type (as in
// the Create test of TRVXProcessTest). The handle must therefore hold the base-class address, not
// the derived one.
api_handle Handle(TRVXInstance& i) { return static_cast<ProcessImplementation*>(&i); }

// The host's side of the exchange, through the registered routines only.
struct HostSide {
  // Not owned; the instance must outlive the HostSide.
  TRVXInstance& instance;

  // Host protocol for a string cell: Allocate it to value.size() UTF-16 units, where a return of 1
  // is success. Then Lock it and copy the units in. No terminator is written, because lengths are
  // counted in units. An empty value must lock to null, so nothing is copied.
  void WriteString(const MetaParameter* p, size_t row, const std::u16string& value) {
    ASSERT_EQ(PD::Allocate(value.size(), Handle(instance), Handle(p), row), 1);
    void* data = PD::Lock(Handle(instance), Handle(p), row);
    if (value.empty()) {
      EXPECT_EQ(data, nullptr);
      return;
    }
    ASSERT_NE(data, nullptr);
    std::memcpy(data, value.data(), value.size() * sizeof(char16_t));
  }
  // Length is asked first because an empty cell locks to null. A non-empty cell is read as exactly
  // that many units, e.g. "/out" gives 4.
  std::u16string ReadString(const MetaParameter* p, size_t row) {
    api_size length = PD::Length(Handle(instance), Handle(p), row);
    if (length == 0) return u"";
    auto* data = static_cast<const char16_t*>(PD::Lock(Handle(instance), Handle(p), row));
    return std::u16string(data, length);
  }
  // The table's row count is the length reported for TheTRVXTargetItemsParameter itself.
  size_t Rows() { return PD::Length(Handle(instance), Handle(TheTRVXTargetItemsParameter), 0); }
  // Resizing the table drops its old rows (see AllocatingRowsDiscardsTheOldOnes), so it must come
  // before writing cells.
  void SetRows(size_t n) {
    ASSERT_EQ(PD::Allocate(n, Handle(instance), Handle(TheTRVXTargetItemsParameter), 0), 1);
  }
  // Returns a reference into the instance's own storage, so assigning through it changes the flag
  // directly; flags are 32-bit ints holding 0 or 1 here.
  int32_t& Flag(const MetaParameter* p) {
    return *static_cast<int32_t*>(PD::Lock(Handle(instance), Handle(p), 0));
  }
  // Same for the numeric version, which is stored as a double.
  double& Version() {
    return *static_cast<double*>(PD::Lock(Handle(instance), Handle(TheTRVXVersionParameter), 0));
  }
  // Sizes the table to exactly paths.size() rows, then fills the full-path column in order; the
  // output path column is left empty.
  void AddTargets(std::initializer_list<std::u16string> paths) {
    SetRows(paths.size());
    size_t row = 0;
    for (const auto& path : paths) WriteString(TheTRVXTargetFullPathParameter, row++, path);
  }
};

// Each test gets two independent instances of the fixture's process.
class TRVXInstanceExchange : public test::TRVXFixture {
 protected:
  void SetUp() override {
    TRVXFixture::SetUp();
    a = std::make_unique<TRVXInstance>(process);
    b = std::make_unique<TRVXInstance>(process);
  }
  // The instances are destroyed before the base fixture's teardown runs, the reverse of the setup
  // order.
  void TearDown() override {
    a.reset();
    b.reset();
    TRVXFixture::TearDown();
  }
  std::unique_ptr<TRVXInstance> a, b;
};

// Expected defaults are no rows, an empty output directory that locks to null, flags 0, 1, 1 and
// version 5.0. These are the same values the definition declares through SetDefaultBooleanValue
// and SetDefaultNumericValue.
TEST_F(TRVXInstanceExchange, NewInstanceReadsTheDefaults) {
  HostSide host_{*a};
  EXPECT_EQ(host_.Rows(), 0u);
  EXPECT_EQ(host_.ReadString(TheTRVXOutputDirectoryParameter, 0), u"");
  EXPECT_EQ(PD::Lock(Handle(*a), Handle(TheTRVXOutputDirectoryParameter), 0), nullptr);
  EXPECT_EQ(host_.Flag(TheTRVXOverwriteExistingFilesParameter), 0);
  EXPECT_EQ(host_.Flag(TheTRVXUseWeightPostfixParameter), 1);
  EXPECT_EQ(host_.Flag(TheTRVXUsePSFScaleSNRParameter), 1);
  EXPECT_EQ(host_.Version(), 5.0);
}

// Values go in and come back both through the host side and through the instance fields. The
// second path carries U+00E9 to show that non-ASCII UTF-16 survives. Row 0 of the output path
// column is never written, so it reads empty.
TEST_F(TRVXInstanceExchange, StringsAndRowsRoundTrip) {
  HostSide h{*a};
  h.AddTargets({u"/in/xnml_a.xisf", u"/in/xnml_\u00e9.xisf"});
  h.WriteString(TheTRVXOutputXnmlPathParameter, 1, u"/out/b.xnml");
  h.WriteString(TheTRVXOutputDirectoryParameter, 0, u"/out");
  h.Flag(TheTRVXOverwriteExistingFilesParameter) = 1;
  h.Version() = 4.5;

  ASSERT_EQ(h.Rows(), 2u);
  EXPECT_EQ(h.ReadString(TheTRVXTargetFullPathParameter, 0), u"/in/xnml_a.xisf");
  EXPECT_EQ(h.ReadString(TheTRVXTargetFullPathParameter, 1), u"/in/xnml_\u00e9.xisf");
  EXPECT_EQ(h.ReadString(TheTRVXOutputXnmlPathParameter, 0), u"");
  EXPECT_EQ(h.ReadString(TheTRVXOutputXnmlPathParameter, 1), u"/out/b.xnml");
  // Column cells are stored in the targetItems rows, so the value written to row 1 is visible
  // through the field.
  EXPECT_EQ(a->targetItems.Get()[1].outputXnmlPath, String(u"/out/b.xnml"));
  EXPECT_EQ(a->outputDirectory, String("/out"));
  EXPECT_EQ(a->overwriteExistingFiles, 1);
  EXPECT_EQ(a->version, 4.5);
}

// Shrinking five rows to three leaves every row empty, rather than keeping the first three old
// rows. Afterwards, writing zero units to a string cell that held "/x" leaves length 0 and a null
// lock.
TEST_F(TRVXInstanceExchange, AllocatingRowsDiscardsTheOldOnes) {
  HostSide h{*a};
  h.AddTargets({u"1", u"2", u"3", u"4", u"5"});
  h.SetRows(3);
  ASSERT_EQ(h.Rows(), 3u);
  for (size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(h.ReadString(TheTRVXTargetFullPathParameter, row), u"") << row;
    EXPECT_EQ(h.ReadString(TheTRVXOutputXnmlPathParameter, row), u"") << row;
  }
  h.SetRows(0);
  EXPECT_EQ(h.Rows(), 0u);

  h.WriteString(TheTRVXOutputDirectoryParameter, 0, u"/x");
  h.WriteString(TheTRVXOutputDirectoryParameter, 0, u"");
  EXPECT_EQ(PD::Length(Handle(*a), Handle(TheTRVXOutputDirectoryParameter), 0), 0u);
  EXPECT_EQ(PD::Lock(Handle(*a), Handle(TheTRVXOutputDirectoryParameter), 0), nullptr);
}

// Parameters these methods don't serve give null, false or 0 and print nothing. The table cannot
// be locked as a whole, the version and a flag cannot be sized, and a null parameter gets the same
// treatment.
TEST_F(TRVXInstanceExchange, UnlistedParametersYieldNeutralResults) {
  EXPECT_EQ(a->LockParameter(TheTRVXTargetItemsParameter, 0), nullptr);
  EXPECT_EQ(a->LockParameter(nullptr, 0), nullptr);
  EXPECT_FALSE(a->AllocateParameter(4, TheTRVXVersionParameter, 0));
  EXPECT_FALSE(a->AllocateParameter(4, TheTRVXUseWeightPostfixParameter, 0));
  EXPECT_EQ(a->ParameterLength(TheTRVXVersionParameter, 0), 0u);
  EXPECT_EQ(a->ParameterLength(nullptr, 0), 0u);
  EXPECT_EQ(host.console, "") << "nothing is reported for them";
}

// After Assign, B shares A's data (SharesWith), yet the host's writes through B's locked addresses
// must not reach A. Lock therefore has to give B its own copy before it hands out an address.
TEST_F(TRVXInstanceExchange, WritesAfterAssignReachOnlyTheWrittenInstance) {
  HostSide ha{*a}, hb{*b};
  ha.AddTargets({u"/a/xnml_1.xisf", u"/a/xnml_2.xisf"});
  ha.WriteString(TheTRVXOutputDirectoryParameter, 0, u"/a/out");
  ha.Flag(TheTRVXUseWeightPostfixParameter) = 0;

  ASSERT_EQ(D::Assign(Handle(*b), Handle(*a)), 1);
  EXPECT_TRUE(b->targetItems.SharesWith(a->targetItems)) << "assigned by sharing";
  EXPECT_TRUE(b->outputDirectory.SharesWith(a->outputDirectory));
  EXPECT_EQ(b->useWeightPostfix, 0);

  // The host writes into B through its own locked addresses.
  char16_t* cell = static_cast<char16_t*>(
      PD::Lock(Handle(*b), Handle(TheTRVXTargetFullPathParameter), 1));
  ASSERT_NE(cell, nullptr);
  // Index 1 is the 'a' after the leading slash, so B's row 1 becomes "/b/xnml_2.xisf" while A
  // keeps "/a/xnml_2.xisf".
  cell[1] = u'b';
  hb.WriteString(TheTRVXTargetFullPathParameter, 0, u"/b/xnml_new.xisf");
  char16_t* dir = static_cast<char16_t*>(
      PD::Lock(Handle(*b), Handle(TheTRVXOutputDirectoryParameter), 0));
  // B's directory is "/a/out" from the assignment, so this makes it "/b/out".
  dir[1] = u'b';
  hb.Flag(TheTRVXUseWeightPostfixParameter) = 1;

  EXPECT_EQ(ha.ReadString(TheTRVXTargetFullPathParameter, 0), u"/a/xnml_1.xisf");
  EXPECT_EQ(ha.ReadString(TheTRVXTargetFullPathParameter, 1), u"/a/xnml_2.xisf");
  EXPECT_EQ(ha.ReadString(TheTRVXOutputDirectoryParameter, 0), u"/a/out");
  EXPECT_EQ(a->useWeightPostfix, 0);
  EXPECT_EQ(hb.ReadString(TheTRVXTargetFullPathParameter, 0), u"/b/xnml_new.xisf");
  EXPECT_EQ(hb.ReadString(TheTRVXTargetFullPathParameter, 1), u"/b/xnml_2.xisf");
  EXPECT_EQ(hb.ReadString(TheTRVXOutputDirectoryParameter, 0), u"/b/out");
}

// A copy-constructed instance keeps the same process and is separated from the original on write,
// just as an assigned one is. Self-assignment must not lose any rows.
TEST_F(TRVXInstanceExchange, CopiesAreIsolatedToo) {
  HostSide ha{*a};
  ha.AddTargets({u"/a/1"});
  TRVXInstance copy(*a);
  EXPECT_EQ(copy.Meta(), process);
  HostSide hc{copy};
  hc.WriteString(TheTRVXTargetFullPathParameter, 0, u"/c/1");
  EXPECT_EQ(ha.ReadString(TheTRVXTargetFullPathParameter, 0), u"/a/1");
  EXPECT_EQ(hc.ReadString(TheTRVXTargetFullPathParameter, 0), u"/c/1");

  a->Assign(*a);  // self-assignment keeps everything
  EXPECT_EQ(ha.ReadString(TheTRVXTargetFullPathParameter, 0), u"/a/1");
}

// Other is built on the same process but is not a TRVXInstance. Assigning from it is ignored:
// rows, flags and version stay the same, and nothing is reported.
TEST_F(TRVXInstanceExchange, ForeignAssignChangesNothing) {
  struct Other : ProcessImplementation {
    using ProcessImplementation::ProcessImplementation;
  } other(process);
  HostSide ha{*a};
  ha.AddTargets({u"/a/1"});
  ha.Flag(TheTRVXOverwriteExistingFilesParameter) = 1;
  a->Assign(other);
  EXPECT_EQ(ha.Rows(), 1u);
  EXPECT_EQ(ha.ReadString(TheTRVXTargetFullPathParameter, 0), u"/a/1");
  EXPECT_EQ(a->overwriteExistingFiles, 1);
  EXPECT_EQ(a->version, 5.0);
  EXPECT_EQ(host.console, "");
}

// Only global execution is allowed, so every view entry point refuses. The C-level validation
// copies the refusal message into the host's buffer. At 51 units, the full message plus its
// terminator uses 52 of the 64.
TEST_F(TRVXInstanceExchange, ViewExecutionIsRefused) {
  const std::u16string message = u"TRVXnml can only be executed in the global context.";
  ASSERT_EQ(message.size(), 51u);
  String why;
  View view;
  EXPECT_FALSE(a->CanExecuteOn(view, why));
  EXPECT_EQ(why.Str(), message);
  EXPECT_FALSE(a->IsHistoryUpdater(view));
  EXPECT_FALSE(a->ExecuteOn(view));
  EXPECT_EQ(D::ExecuteOnView(nullptr, Handle(*a)), 0);

  struct Case {
    uint32_t capacity;
    bool nullBuffer;
    std::u16string expected;  // the buffer afterwards (64 units, '#' untouched)
  };
  auto untouched = [](size_t n) { return std::u16string(n, u'#'); };
  // Traces: capacity 64 holds all 51 units and the terminator, leaving 12 '#'. Capacity 10 keeps 9
  // units and puts the terminator in the 10th slot. Capacity 1 has room only for the terminator.
  // Capacity 0 and a null buffer leave all 64 '#'. Every case returns 0.
  const Case cases[] = {
      {64, false, message + u'\0' + untouched(64 - 52)},
      {10, false, message.substr(0, 9) + u'\0' + untouched(54)},
      {1, false, u'\0' + untouched(63)},
      {0, false, untouched(64)},
      {64, true, untouched(64)},
  };
  for (const Case& c : cases) {
    std::u16string buffer = untouched(64);
    EXPECT_EQ(D::CanExecuteOnView(nullptr, Handle(*a), c.nullBuffer ? nullptr : buffer.data(),
                                  c.capacity),
              0)
        << c.capacity;
    EXPECT_EQ(buffer, c.expected) << "capacity " << c.capacity << (c.nullBuffer ? " null" : "");
  }
}

// A row index at or beyond the row count reaches nothing: null, false and 0,
// and the rows stay as they were.
TEST_F(TRVXInstanceExchange, OutOfRangeRowsYieldNeutralResults) {
  HostSide h{*a};
  h.AddTargets({u"/in/xnml_a.xisf", u"/in/xnml_b.xisf"});
  for (const MetaParameter* column :
       {static_cast<const MetaParameter*>(TheTRVXTargetFullPathParameter),
        static_cast<const MetaParameter*>(TheTRVXOutputXnmlPathParameter)}) {
    // Rows 2 and 3 lie just past the two-row table, while 1<<40 and all-ones are indices far out
    // of range; all of them must be refused.
    for (api_size row : {api_size(2), api_size(3), api_size(1) << 40, ~api_size(0)}) {
      SCOPED_TRACE(testing::Message() << column->Id().c_str() << " row " << row);
      EXPECT_EQ(PD::Lock(Handle(*a), Handle(column), row), nullptr);
      EXPECT_EQ(PD::Allocate(8, Handle(*a), Handle(column), row), 0);
      EXPECT_EQ(PD::Length(Handle(*a), Handle(column), row), 0u);
    }
  }
  // An empty table has no row 0.
  EXPECT_EQ(b->LockParameter(TheTRVXTargetFullPathParameter, 0), nullptr);
  // Instance b was never given rows, so even row 0 is out of range.
  EXPECT_FALSE(b->AllocateParameter(1, TheTRVXOutputXnmlPathParameter, 0));
  EXPECT_EQ(b->ParameterLength(TheTRVXOutputXnmlPathParameter, 0), 0u);
  EXPECT_TRUE(b->targetItems.Get().empty());

  ASSERT_EQ(h.Rows(), 2u);
  EXPECT_EQ(h.ReadString(TheTRVXTargetFullPathParameter, 1), u"/in/xnml_b.xisf");
  EXPECT_EQ(h.ReadString(TheTRVXOutputXnmlPathParameter, 1), u"");
  EXPECT_EQ(host.console, "") << "nothing to report: the row does not exist";
}

// Sizing a parameter beyond anything memory can hold is reported as running
// out of memory, and the parameter keeps its value.
TEST_F(TRVXInstanceExchange, AbsurdLengthsAreOutOfMemory) {
  HostSide h{*a};
  h.AddTargets({u"/in/xnml_a.xisf"});
  h.WriteString(TheTRVXOutputDirectoryParameter, 0, u"/out");
  const MetaParameter* parameters[] = {TheTRVXTargetItemsParameter, TheTRVXTargetFullPathParameter,
                                       TheTRVXOutputXnmlPathParameter,
                                       TheTRVXOutputDirectoryParameter};
  for (const MetaParameter* p : parameters) {
    // Both 2^62 and all-ones exceed any possible allocation. Each attempt must print the red "Out
    // of memory" error and leave the value unchanged. The console is cleared for every case so
    // that each message is checked on its own.
    for (api_size length : {api_size(1) << 62, ~api_size(0)}) {
      SCOPED_TRACE(testing::Message() << p->Id().c_str() << " " << length);
      host.console.clear();
      EXPECT_EQ(PD::Allocate(length, Handle(*a), Handle(p), 0), 0);
      EXPECT_EQ(host.console,
                "\x1b[31m<end><cbr>*** Error: Out of memory\x1b[39m\x1b[39m<end><cbr>");
    }
  }
  ASSERT_EQ(h.Rows(), 1u);
  EXPECT_EQ(h.ReadString(TheTRVXTargetFullPathParameter, 0), u"/in/xnml_a.xisf");
  EXPECT_EQ(h.ReadString(TheTRVXOutputDirectoryParameter, 0), u"/out");
}

}  // namespace
}  // namespace px
