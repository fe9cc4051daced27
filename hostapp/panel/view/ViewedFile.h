// What the view shows of one XNML file, made from the document the host's
// XNML reader returned: the header values and, per channel, the zero-offset
// surface reduced for display with its statistics, the scale values and the
// relative scale factor. The full matrices are not kept.
#ifndef TRVX_HOSTAPP_PANEL_VIEW_VIEWEDFILE_H
#define TRVX_HOSTAPP_PANEL_VIEW_VIEWEDFILE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostapp/panel/view/Surface.h"
#include "hostapp/xnml/XnmlReader.h"

namespace hostapp::panel {

struct ViewedChannel {
  ReducedSurface surface;  // the zero-offset matrix
  SurfaceStats offset;     // of the zero-offset matrix, full resolution
  SurfaceStats scale;      // of the scale matrix
  std::optional<double> factor;  // the relative scale factor, when the file has them
};

struct ViewedFile {
  std::string path;  // as the user gave it
  bool valid = true;  // false: the file is marked invalid and holds no matrices
  std::string created, referenceImage, targetImage;  // UTF-8
  int referenceWidth = 0, referenceHeight = 0, normalizationScale = 0;
  uint32_t width = 0, height = 0;  // of the matrices
  std::vector<ViewedChannel> channels;

  // The target image's file name; the XNML file's when the target is unnamed.
  std::string TargetName() const;
  // "R", "G", "B" for three channels, else the channel's number.
  std::string ChannelName(size_t channel) const;
};

// Reduces every zero-offset channel to at most `maxSide` samples a side.
// REQUIRES: `doc` as ReadXnmlFile returns it.
ViewedFile ViewFile(const std::string& path, const XnmlDocument& doc, uint32_t maxSide);

// The file name part of a path, trailing slashes aside: a folder the user
// gave as "night1/" is named "night1".
std::string BaseName(std::string path);

}  // namespace hostapp::panel

#endif
