/*
 * Encodes a picture as PNG in memory, then hands the bytes to the host's whole-file writer. Both
 * encoding and writing failures become PictureFileError. Also derives the names of the later pages
 * of a picture set.
 */
#include "hostapp/panel/view/PictureFile.h"

#include <QBuffer>
#include <QByteArray>

#include <string_view>

#include "hostapp/base/PathParts.h"
#include "hostapp/base/PendingFile.h"

namespace hostapp::panel {

void WritePngFile(const QImage& image, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Encoding finishes before any write is attempted, so a picture that cannot be encoded never
  // reaches `path`.
  if (!image.save(&buffer, "PNG")) throw PictureFileError("the picture cannot be encoded as PNG");
  try {
    WriteWholeFile(path, std::string_view(bytes.constData(), size_t(bytes.size())));
  } catch (const FileWriteError& e) {
    throw PictureFileError("cannot write the picture: " + e.Cause());
  }
}

std::string PagePath(const std::string& path, size_t page) {
  if (page == 0) return path;
  const std::string name = NamePart(path);
  // A leading dot names a hidden file; it does not start an extension.
  const size_t dot = name.rfind('.');
  const std::string suffix = "-" + std::to_string(page + 1);
  // With no dot, or only a leading one, the number goes at the end: page 1 of ".hidden" gives
  // ".hidden-2".
  if (dot == std::string::npos || dot == 0) return path + suffix;
  return DirectoryPart(path) + name.substr(0, dot) + suffix + name.substr(dot);
}

}  // namespace hostapp::panel
