// The targets a folder gives: the rule of a folder dropped on the panel's
// list, in the list's order.
#include "hostapp/trvxnml/FolderTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/services/ImageFolder.h"
#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

namespace fs = std::filesystem;

TEST(FolderTargets, TheDropRuleInTheListsOrder) {
  trvx::test::TempDir dir;
  const std::string d = dir.MakeDir("d");
  for (const char* name :
       {"xnml_b.xisf", "xnml_B.xisf", "xnml_a.xisf", "XNML_c.xisf", "other.xisf", "a_xnml_b.xisf",
        "xnml.xisf", "xnml_.xisf", "xnml_d.XISF", "xnml_e.fits", "xnml_noext",
        // UTF-16 order: U+1F600 (a surrogate pair, D83D...) before U+FF5E,
        // though UTF-8 bytes would order them the other way round.
        "xnml_\xEF\xBD\x9E.xisf", "xnml_\xF0\x9F\x98\x80.xisf",
        // Not UTF-8: the module could not name it.
        "xnml_\xFF.xisf", "sub/xnml_s.xisf", "sub/deeper/xnml_t.xisf", "sub/other.xisf"})
    dir.Touch(std::string("d/") + name);
  dir.MakeDir("d/xnml_folder.xisf");
  const std::string outside = dir.Touch("elsewhere/xnml_far.xisf");
  fs::create_symlink(outside, d + "/xnml_link.xisf");
  fs::create_symlink(d + "/sub", d + "/xnml_linked_dir.xisf");
  fs::create_symlink(d + "/sub", d + "/linked");

  const std::vector<std::string> flat = {
      d + "/xnml_.xisf",    d + "/xnml_B.xisf",      d + "/xnml_a.xisf",
      d + "/xnml_b.xisf",   d + "/xnml_d.XISF",      d + "/xnml_link.xisf",
      d + "/xnml_linked_dir.xisf",  // a link counts by its name
      d + "/xnml_\xF0\x9F\x98\x80.xisf", d + "/xnml_\xEF\xBD\x9E.xisf",
  };
  EXPECT_EQ(FolderTargets(d, false), flat);
  std::vector<std::string> deep = flat;
  deep.insert(deep.begin(), {d + "/sub/deeper/xnml_t.xisf", d + "/sub/xnml_s.xisf"});
  EXPECT_EQ(FolderTargets(d, true), deep) << "subfolders, never through a link";

  // A relative name is taken from the working directory, "." and ".." by name.
  trvx::test::ScopedChdir cd(dir.Path());
  EXPECT_EQ(FolderTargets("d/../d/./", false), flat);
  EXPECT_TRUE(FolderTargets("missing", true).empty());
}

// Each directory's own files come before its subdirectories' (the list
// sorts them afterwards; the scan itself keeps this order).
TEST(FolderTargets, TheScanTakesADirectorysFilesBeforeItsSubdirectories) {
  trvx::test::TempDir dir;
  dir.Touch("d/a/xnml_1.xisf");
  dir.Touch("d/z.xisf");
  const std::vector<std::string> files = ReadableImageFiles(dir / "d", true);
  EXPECT_EQ(files, (std::vector<std::string>{dir / "d/z.xisf", dir / "d/a/xnml_1.xisf"}));
  EXPECT_EQ(FullPath("/a/../../b//c/."), "/b/c");
  EXPECT_EQ(FullPath("/.."), "/");
}

}  // namespace
}  // namespace hostapp
