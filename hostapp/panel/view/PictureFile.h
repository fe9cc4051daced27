// Writing the view's pictures as PNG files: whole or not at all.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_PICTUREFILE_H
#define TRVX_HOSTAPP_PANEL_VIEW_PICTUREFILE_H

#include <QImage>

#include <stdexcept>
#include <string>

namespace hostapp::panel {

class PictureFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;  // the cause, without the path
};

// Writes `image` as a PNG file at `path` through the host's writer
// (PendingFile.h), so that the name holds the old file or the whole new
// picture, never a part; a symbolic link at `path` is followed. Throws
// PictureFileError ("cannot write the picture: CAUSE"), leaving no temporary
// file behind.
void WritePngFile(const QImage& image, const std::string& path);

// The name of page `page` (from 0) of a picture set written as `path`: the
// first page is `path` itself, then "-2", "-3", ... before its extension
// ("sheet.png", "sheet-2.png").
std::string PagePath(const std::string& path, size_t page);

}  // namespace hostapp::panel

#endif
