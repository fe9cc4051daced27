// Image files for image windows: every image of an XISF file, read with the
// host's own reader and stretched for the screen (ScreenStretch).
#ifndef TRVX_HOSTAPP_PANEL_PLATFORM_IMAGEFILES_H
#define TRVX_HOSTAPP_PANEL_PLATFORM_IMAGEFILES_H

#include <QImage>
#include <QString>

#include <vector>

namespace hostapp::panel {

struct ScreenImage {
  QImage image;  // grayscale or RGB, one screen pixel per image pixel
  bool rgb = false;
};

// One entry per image of the file, in file order. Throws XisfError with the
// cause (without the path) when the file or one of its images cannot be
// read.
std::vector<ScreenImage> ReadScreenImages(const QString& path);

// A window identifier from a file name: letters, digits and '_' (others
// become '_'), not starting with a digit; "image" when nothing is left.
QString IdentifierFromPath(const QString& path);

}  // namespace hostapp::panel

#endif
