/*
 * Tests FileFormat::SupportedImageFiles on a temporary tree once the in-process host is bound. The
 * tree holds image files, files with other extensions or none, nested subdirectories, and symbolic
 * links to a file and to a directory outside the tree. The expectations show that only .xisf names
 * are listed for reading and none for writing. The tests also check the order of recursion,
 * whether links are followed, trimming of the given path, missing and blank directories, and
 * relative directories, which give full paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "file/File.h"
#include "host/FileFormat.h"
#include "tests/support/InProcessHost.h"
#include "tests/support/TempDir.h"

using px::FileFormat;
using px::String;
using trvx::test::TempDir;

namespace {

// Converts the directory to UTF-16, always passes true as the second argument, and converts each
// result back to UTF-8.
std::vector<std::string> Scan(const std::string& dir, bool toWrite, bool recursive, bool followLinks) {
  std::vector<std::string> out;
  for (const String& s : FileFormat::SupportedImageFiles(String::UTF8ToUTF16(dir), true, toWrite, recursive,
                                                         followLinks))
    out.push_back(s.ToStdUTF8());
  return out;
}

// Sorting makes the comparison independent of the order in which files are listed.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class SupportedImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    trvx::test::InProcessHost::Bind();
    tmp.Touch("a.xisf");
    tmp.Touch("notes.txt");
    tmp.Touch("noext");
    tmp.Touch("sub/b.xisf");
    tmp.Touch("sub/deeper/c.xisf");
    tmp.Touch("sub/skip.fit");
    outside.Touch("linked.xisf");
    outside.Touch("linkeddir/d.xisf");
    // Both links point outside tmp. The directory link has an .xisf name, which tests whether it
    // is listed as a file or entered.
    std::filesystem::create_symlink(outside / "linked.xisf", tmp / "link.xisf");
    std::filesystem::create_directory_symlink(outside / "linkeddir", tmp / "dirlink.xisf");
  }
  TempDir tmp, outside;
};

TEST_F(SupportedImageFiles, ListsReadableFormatsRecursively) {
  // Links are not followed here, so only the three real .xisf files appear, while skip.fit,
  // notes.txt and noext are left out.
  std::vector<std::string> files = Scan(tmp.Path(), false, true, false);
  EXPECT_EQ(Sorted(files), (std::vector<std::string>{tmp / "a.xisf", tmp / "sub/b.xisf", tmp / "sub/deeper/c.xisf"}));
  // A directory's own files come before those of its subdirectories.
  auto pos = [&](const std::string& p) { return std::find(files.begin(), files.end(), p) - files.begin(); };
  // Each directory's own files are listed before those of its subdirectories.
  EXPECT_LT(pos(tmp / "a.xisf"), pos(tmp / "sub/b.xisf"));
  EXPECT_LT(pos(tmp / "sub/b.xisf"), pos(tmp / "sub/deeper/c.xisf"));
}

TEST_F(SupportedImageFiles, Options) {
  EXPECT_EQ(Scan(tmp.Path(), false, false, false), (std::vector<std::string>{tmp / "a.xisf"}));
  // Followed links are files, never entered as directories.
  EXPECT_EQ(Sorted(Scan(tmp.Path(), false, false, true)),
            (std::vector<std::string>{tmp / "a.xisf", tmp / "dirlink.xisf", tmp / "link.xisf"}));
  // The stand-in host's only format cannot write.
  EXPECT_TRUE(Scan(tmp.Path(), true, true, false).empty());
  // A trailing slash and surrounding blanks are accepted; blank gives nothing.
  EXPECT_EQ(Scan(" " + tmp.Path() + "/sub/ ", false, false, false), (std::vector<std::string>{tmp / "sub/b.xisf"}));
  // A blank directory gives an empty list rather than an error.
  EXPECT_TRUE(Scan("  ", false, true, false).empty());
  // A missing directory also gives an empty list rather than an error.
  EXPECT_TRUE(Scan(tmp / "missing", false, true, false).empty());
}

TEST_F(SupportedImageFiles, RelativeDirectoriesGiveFullPaths) {
  // The working directory is changed for this scope, so "sub/deeper" is resolved under tmp.
  trvx::test::ScopedChdir cd(tmp.Path());
  EXPECT_EQ(Scan("sub/deeper", false, true, false), (std::vector<std::string>{tmp / "sub/deeper/c.xisf"}));
}

}  // namespace
