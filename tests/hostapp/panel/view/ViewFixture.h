// XNML files with known matrices read back through the host's reader, as
// the view reads them.
#ifndef TRVX_TESTS_HOSTAPP_PANEL_VIEW_VIEWFIXTURE_H
#define TRVX_TESTS_HOSTAPP_PANEL_VIEW_VIEWFIXTURE_H

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <string>

#include "hostapp/panel/view/PictureParts.h"
#include "hostapp/panel/view/ViewedFile.h"
#include "hostapp/xnml/XnmlReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/hostapp/XnmlFixtures.h"

namespace hostapp::panel::testing {

using hostapp::testing::Plane;
using hostapp::testing::Ramp;
using hostapp::testing::WriteXnml;
using hostapp::testing::XnmlContent;

class ViewFixture : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const XnmlContent& content) {
    return WriteXnml(dir_ / name, content);
  }
  ViewedFile Read(const std::string& name, const XnmlContent& content, uint32_t maxSide) {
    const std::string path = Write(name, content);
    return ViewFile(path, ReadXnmlFile(path), maxSide);
  }
  trvx::test::TempDir dir_;
};

// Pixels of `box` in `image` that are not the background.
inline int Inked(const QImage& image, const QRect& box) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (image.pixel(x, y) != kBackground) ++n;
  return n;
}

}  // namespace hostapp::panel::testing

#endif
