/*
 * Tests WritePngFile and PagePath. WritePngFile writes a QImage as a PNG. It leaves no temporary
 * file behind, keeps the permissions of a file it replaces, and writes through a symbolic link
 * while keeping the link. When it cannot write, it throws PictureFileError carrying the system's
 * reason and leaves the directory unchanged; a directory in the way is not replaced. PagePath
 * numbers pages from 1 by putting "-N" before the extension for every page after the first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>

#include "hostapp/panel/view/PictureFile.h"
#include "tests/support/TempDir.h"

namespace hostapp::panel {
namespace {

QImage Picture(QRgb colour) {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST(PictureFile, WritesAWholePngAndLeavesNoTemporaryFile) {
  trvx::test::TempDir dir;
  const std::string path = dir / "out.png";
  WritePngFile(Picture(0xff336699), path);
  QImage back(QString::fromStdString(path));
  ASSERT_EQ(back.size(), QSize(7, 5));
  EXPECT_EQ(back.pixel(3, 2), 0xff336699u);
  EXPECT_EQ(trvx::test::Entries(dir.Path()), std::vector<std::string>{"out.png"});
}

TEST(PictureFile, AReplacedPictureKeepsItsPermissionsAndALinkIsFollowed) {
  trvx::test::TempDir dir;
  const std::string path = dir.Touch("out.png", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(::symlink("out.png", (dir / "link.png").c_str()), 0);
  WritePngFile(Picture(0xff000000), dir / "link.png");
  struct stat st {};
  ASSERT_EQ(::lstat((dir / "link.png").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Only the permission bits are compared: the 0640 set before must survive the rewrite.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(7, 5));
}

TEST(PictureFile, AFailedWriteSaysWhyAndLeavesNothing) {
  trvx::test::TempDir dir;
  try {
    WritePngFile(Picture(0xff000000), dir / "missing/out.png");
    FAIL() << "no error";
  } catch (const PictureFileError& e) {
    EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
  }
  dir.MakeDir("taken.png");
  EXPECT_THROW(WritePngFile(Picture(0xff000000), dir / "taken.png"), PictureFileError)
      << "a directory is not replaced";
  EXPECT_EQ(trvx::test::Entries(dir.Path()), std::vector<std::string>{"taken.png"});
}

TEST(PictureFile, PagesAreNumberedBeforeTheExtension) {
  // Page 9 becomes "-10". A dot in a directory name does not start an extension, nor does a name's
  // leading dot, so ".png" on page 1 becomes ".png-2".
  struct Case {
    std::string path;
    size_t page;
    std::string expected;
  } cases[] = {
      {"sheet.png", 0, "sheet.png"},        {"sheet.png", 1, "sheet-2.png"},
      {"out/a.b/sheet.png", 9, "out/a.b/sheet-10.png"},
      {"out/a.b/sheet", 2, "out/a.b/sheet-3"}, {".png", 1, ".png-2"},
      {"out/.png", 1, "out/.png-2"},
  };
  for (const Case& c : cases) EXPECT_EQ(PagePath(c.path, c.page), c.expected) << c.path;
}

}  // namespace
}  // namespace hostapp::panel
