#include "hostapp/panel/view/PictureFile.h"

#include <QBuffer>
#include <QByteArray>

#include <string_view>

#include "hostapp/base/PendingFile.h"

namespace hostapp::panel {

void WritePngFile(const QImage& image, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw PictureFileError("the picture cannot be encoded as PNG");
  try {
    WriteWholeFile(path, std::string_view(bytes.constData(), size_t(bytes.size())));
  } catch (const FileWriteError& e) {
    throw PictureFileError("cannot write the picture: " + e.Cause());
  }
}

std::string PagePath(const std::string& path, size_t page) {
  if (page == 0) return path;
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  const bool extension = dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1);
  const std::string suffix = "-" + std::to_string(page + 1);
  return extension ? path.substr(0, dot) + suffix + path.substr(dot) : path + suffix;
}

}  // namespace hostapp::panel
