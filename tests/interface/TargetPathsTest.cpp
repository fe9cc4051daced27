/*
 * Checks the two helpers behind the target list. IsTargetImagePath accepts a path only when its
 * base name starts with lowercase "xnml_", and the table covers case, the prefix placed elsewhere,
 * folder names, a leading space or dot, empty input and a trailing slash. SortTargetRows orders
 * rows by the target path alone, comparing unsigned UTF-16 code units, and keeps duplicate rows.
 */
#include "interface/TargetPaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace px {
namespace {

TEST(TargetPaths, OnlyBaseNamesBeginningWithXnmlUnderscoreAreTargets) {
  const struct {
    const char* path;
    bool target;
  } cases[] = {
      {"/d/xnml_a.xisf", true},    {"xnml_.xisf", true},          {"/data/xnml_b.fits", true},
      {"/d/xnml_c", true},         {"/d/xnml_c.tar.gz", true},    {"/d.e/xnml_f", true},
      {"/d/XNML_a.xisf", false},   {"/d/a_xnml_b.xisf", false},   {"/d/xnml.xisf", false},
      {"/xnml_d/a.xisf", false},   {"/d/ xnml_a.xisf", false},    {"/d/.xnml_a", false},
      {"", false},                 {"/d/xnml_dir/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTargetImagePath(c.path), c.target) << c.path;
}

// Every row gets the same output, so only the target path can decide the order. The sorted targets
// come back as UTF-8 for easy comparison.
std::vector<std::string> Sorted(std::vector<const char16_t*> paths) {
  std::vector<TRVXInstance::Item> rows;
  for (const char16_t* p : paths) rows.push_back({p, u"out"});
  SortTargetRows(rows);
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.targetPath.ToStdUTF8());
  return out;
}

TEST(TargetPaths, RowsSortByUnsignedCodeUnits) {
  // 'B' is 0x42 and 'a' is 0x61, so the uppercase name comes first.
  EXPECT_EQ(Sorted({u"/d/xnml_b.xisf", u"/d/xnml_B.xisf", u"/d/xnml_a.xisf"}),
            (std::vector<std::string>{"/d/xnml_B.xisf", "/d/xnml_a.xisf", "/d/xnml_b.xisf"}));
  // A prefix first; no account of folders as such; code units above 0x7F
  // (and surrogates) after ASCII, in unit order.
  EXPECT_EQ(Sorted({u"/d/xnml_a.xisf.bak", u"/d/xnml_a.xisf", u"/c/z/xnml_z.xisf",
                    u"/d/xnml_\u00e9.xisf", u"/d/xnml_\U0001F600.xisf", u"/d/xnml_\uFF21.xisf"}),
            (std::vector<std::string>{"/c/z/xnml_z.xisf", "/d/xnml_a.xisf", "/d/xnml_a.xisf.bak",
                                      "/d/xnml_\u00e9.xisf", "/d/xnml_\U0001F600.xisf",
                                      "/d/xnml_\uFF21.xisf"}));
  // Equal paths are both kept rather than merged.
  EXPECT_EQ(Sorted({u"/d/xnml_a", u"/d/xnml_a"}), (std::vector<std::string>(2, "/d/xnml_a")));
}

}  // namespace
}  // namespace px
