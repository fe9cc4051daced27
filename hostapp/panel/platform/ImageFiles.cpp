/*
 * Reads every image of an XISF file into a float buffer of width*height*channels, then turns it
 * into a screen QImage with StretchedImage. Also turns a file name into a window identifier.
 */
#include "hostapp/panel/platform/ImageFiles.h"

#include <QFileInfo>

#include "hostapp/panel/widgets/ScreenStretch.h"
#include "hostapp/xisf/XisfReader.h"

namespace hostapp::panel {

std::vector<ScreenImage> ReadScreenImages(const QString& path) {
  XisfReader reader(path.toStdString());
  std::vector<ScreenImage> images;
  for (size_t i = 0; i < reader.Images().size(); ++i) {
    const XisfImageInfo& info = reader.Images()[i];
    std::vector<float> planes(size_t(info.width) * info.height * info.channels);
    reader.ReadImagePixels(i, planes.data());
    // Any colour space other than RGB is treated as grayscale.
    const bool rgb = info.colorSpace == ColorSpace::RGB;
    images.push_back({StretchedImage(planes.data(), info.width, info.height, rgb), rgb});
  }
  return images;
}

QString IdentifierFromPath(const QString& path) {
  QString id = QFileInfo(path).completeBaseName();
  for (QChar& c : id)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '_') c = '_';
  if (id.isEmpty()) return "image";
  // For example, "3c273.xisf" becomes "_3c273".
  if (id[0].isDigit()) id.prepend('_');
  return id;
}

}  // namespace hostapp::panel
