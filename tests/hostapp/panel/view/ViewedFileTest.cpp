#include <gtest/gtest.h>

#include <string>

#include "hostapp/panel/view/ViewedFile.h"

namespace hostapp::panel {
namespace {

// A frame that could not be read is named by the path the user gave, which
// may be a folder written with its slash.
TEST(ViewedFileNames, AFileIsNamedByItsLastPathComponent) {
  const struct {
    std::string path, expected;
  } cases[] = {
      {"/data/raw/frame.xisf", "frame.xisf"}, {"frame.xisf", "frame.xisf"},
      {"out/night1/", "night1"},              {"out/night1//", "night1"},
      {"night1/", "night1"},                  {"/", ""},
      {"//", ""},                             {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BaseName(c.path), c.expected) << c.path;
}

TEST(ViewedFileNames, TheTargetNamesTheFileUnlessItIsUnnamed) {
  ViewedFile f;
  f.path = "/data/xnml/frame_n.xnml";
  f.targetImage = "/data/raw/frame.xisf";
  EXPECT_EQ(f.TargetName(), "frame.xisf");
  f.targetImage = "/data/raw/frames/";
  EXPECT_EQ(f.TargetName(), "frames");
  f.targetImage.clear();
  EXPECT_EQ(f.TargetName(), "frame_n.xnml");
}

}  // namespace
}  // namespace hostapp::panel
