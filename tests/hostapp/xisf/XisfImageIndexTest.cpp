/*
 * Checks that a reader opened on a two-image fixture reads each image by index, and that
 * ReadPixels gives the same samples as image 0. An index past the last image throws XisfError.
 * Changing the second image's geometry is noticed only when that image is read, not when the file
 * is opened.
 */
#include <gtest/gtest.h>

#include "hostapp/xisf/XisfReader.h"
#include "tests/support/hostapp/XisfMultiImageFixture.h"

namespace hostapp {
namespace {

TEST(XisfImageIndex, EveryImageOfAFileIsReadable) {
  XisfReader reader = XisfReader::FromBytes(testing::TwoImageFile());
  ASSERT_EQ(reader.Images().size(), 2u);
  std::vector<float> gray(4), rgb(6);
  reader.ReadImagePixels(0, gray.data());
  reader.ReadImagePixels(1, rgb.data());
  EXPECT_EQ(gray, testing::GrayPixels());
  EXPECT_EQ(rgb, testing::RgbPixels());
  std::vector<float> first(4);
  reader.ReadPixels(first.data());
  EXPECT_EQ(first, gray);
  EXPECT_THROW(reader.ReadImagePixels(2, rgb.data()), XisfError);
}

TEST(XisfImageIndex, ALaterImagesBlockIsCheckedWhenRead) {
  // Geometry 2:1:3 (6 samples) becomes 4:1:3 (12 samples), so the buffer holds 12 floats and the
  // stored block no longer matches the header.
  std::string file = testing::Replaced(testing::TwoImageFile(), "geometry=\"2:1:3\"",
                                       "geometry=\"4:1:3\"");
  XisfReader reader = XisfReader::FromBytes(file);  // the first image is fine
  std::vector<float> rgb(12);
  EXPECT_THROW(reader.ReadImagePixels(1, rgb.data()), XisfError);
}

}  // namespace
}  // namespace hostapp
