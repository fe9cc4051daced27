/*
 * Tests ReadSheetFrames, which turns a list of paths into one SheetFrame per path, in the same
 * order. Each frame holds either its file, reduced for a contact-sheet cell, or no file and an
 * error starting "damaged XNML file: ". An empty list gives no frames.
 */
#include <gtest/gtest.h>

#include "hostapp/panel/view/SheetFrames.h"
#include "tests/hostapp/panel/view/ViewFixture.h"

namespace hostapp::panel::testing {
namespace {

class SheetFramesTest : public ViewFixture {};

TEST_F(SheetFramesTest, EveryFileInItsPlaceReducedOrWithWhyNot) {
  std::vector<std::string> paths;
  for (int i = 0; i < 24; ++i) {
    const std::string name = "f" + std::to_string(i) + ".xnml";
    // Indexes 3, 8, 13, 18 and 23 hold only an opening tag, which the reader rejects.
    if (i % 5 == 3) {
      paths.push_back(dir_.Touch(name, "<xnml version=\"1.0\">"));
      continue;
    }
    XnmlContent c;
    c.width = 300;
    c.height = 150;
    c.offsets = {Plane(300, 150, float(i))};
    paths.push_back(Write(name, c));
  }
  // Index 24 names a file that does not exist and must get the same error prefix.
  paths.push_back(dir_ / "missing.xnml");
  const std::vector<SheetFrame> frames = ReadSheetFrames(paths);
  ASSERT_EQ(frames.size(), paths.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].path, paths[i]);
    if (i % 5 == 3 || i == 24) {
      EXPECT_FALSE(frames[i].file) << i;
      EXPECT_EQ(frames[i].error.rfind("damaged XNML file: ", 0), 0u) << frames[i].error;
      continue;
    }
    ASSERT_TRUE(frames[i].file) << i << " " << frames[i].error;
    // Each plane's level is its index, so the median proves a frame holds its own file.
    EXPECT_EQ(frames[i].file->channels[0].offset.median, double(i)) << "its own file";
    // 300 columns in blocks of 3 give 100, within the cell side of 128.
    EXPECT_EQ(frames[i].file->channels[0].surface.step, 3u) << "reduced to a cell: 300 / 3 <= 128";
  }
}

TEST_F(SheetFramesTest, AnEmptyBatchHasNoFrames) {
  EXPECT_TRUE(ReadSheetFrames({}).empty());
}

}  // namespace
}  // namespace hostapp::panel::testing
