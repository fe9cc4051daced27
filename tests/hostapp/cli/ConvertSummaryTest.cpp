// The figures and lines `convert` ends a run with.
#include "hostapp/cli/ConvertSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

TEST(ConvertSummary, BytesAndDurationsReadAsPeopleSayThem) {
  const struct {
    uint64_t bytes;
    const char* text;
  } bytes[] = {{0, "0 B"},           {1023, "1023 B"},           {1024, "1.0 KiB"},
               {1536, "1.5 KiB"},    {10 * 1024, "10 KiB"},      {576ull << 20, "576 MiB"},
               {(12ull << 20) + 1, "12 MiB"}, {3ull << 30, "3.0 GiB"}, {5ull << 40, "5.0 TiB"},
               {5000ull << 40, "5000 TiB"}};
  for (const auto& c : bytes) EXPECT_EQ(ByteCount(c.bytes), c.text) << c.bytes;
  const struct {
    double seconds;
    const char* text;
  } durations[] = {{0, "0.0 s"}, {1.24, "1.2 s"}, {59.94, "59.9 s"}, {60, "1 min 00 s"},
                   {187.4, "3 min 07 s"}, {7380, "2 h 03 min"}};
  for (const auto& c : durations) EXPECT_EQ(Duration(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(SummaryLine(3, 3, 1.2, 576ull << 20, 12ull << 20),
            "3 of 3 targets converted in 1.2 s (576 MiB read, 12 MiB written)");
}

// A suffix counts only when the name without it exists: the module moved on
// because the name was taken.
TEST(ConvertSummary, TheSuffixNoteCountsOutputsMovedOffATakenName) {
  trvx::test::TempDir dir;
  for (const char* name : {"a_n_w.xnml", "b_n_w.xnml", "c.xnml", "d_n_w_1.xnml", "run.d/e"})
    dir.Touch(name);
  const struct {
    std::vector<std::string> outputs;
    std::string note;
  } cases[] = {
      {{dir / "a_n_w_1.xnml", dir / "b_n_w_1.xnml", dir / "fresh_n_w.xnml"},
       "2 outputs got a _1 suffix because their names exist; --overwrite replaces them"},
      {{dir / "a_n_w_1.xnml"},
       "1 output got a _1 suffix because its name exists; --overwrite replaces it"},
      {{dir / "a_n_w_3.xnml", dir / "b_n_w_3.xnml"},
       "2 outputs got a _3 suffix because their names exist; --overwrite replaces them"},
      {{dir / "a_n_w_1.xnml", dir / "d_n_w_1_2.xnml"},
       "2 outputs got a numbered suffix because their names exist; --overwrite replaces them"},
      {{dir / "c_12.xnml"},
       "1 output got a _12 suffix because its name exists; --overwrite replaces it"},
      // A dot in the folder is no extension of the name.
      {{dir / "run.d/e_1", dir / "run.d/f_1"},
       "1 output got a _1 suffix because its name exists; --overwrite replaces it"},
      // No such plain name, no suffix at all, a name that is only the suffix.
      {{dir / "x_n_w_1.xnml", dir / "a_n_w.xnml", dir / "_1.xnml", dir / "a_n_w_.xnml"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SuffixNote(c.outputs), c.note) << c.outputs.size();
}

}  // namespace
}  // namespace hostapp
