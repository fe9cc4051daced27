/*
 * Builds the view's summary of one XNML document. ViewFile copies the header fields, then for each
 * zero-offset channel stores a surface reduced for display, full-resolution statistics of that
 * channel, statistics of the scale channel with the same index and the relative factor with the
 * same index. TargetName and ChannelName derive labels from the stored fields.
 */
#include "hostapp/panel/view/ViewedFile.h"

#include "hostapp/base/PathParts.h"

namespace hostapp::panel {

std::string BaseName(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return NamePart(path);
}

std::string ViewedFile::TargetName() const {
  return BaseName(targetImage.empty() ? path : targetImage);
}

std::string ViewedFile::ChannelName(size_t channel) const {
  // Letters are used only when there are exactly three channels; with one channel, channel 0 is
  // "0".
  if (channels.size() == 3 && channel < 3) return std::string(1, "RGB"[channel]);
  return std::to_string(channel);
}

ViewedFile ViewFile(const std::string& path, const XnmlDocument& doc, uint32_t maxSide) {
  ViewedFile f;
  f.path = path;
  f.valid = doc.valid;
  f.created = doc.creationTime;
  f.referenceImage = doc.referenceImage;
  f.targetImage = doc.targetImage;
  f.referenceWidth = doc.referenceWidth;
  f.referenceHeight = doc.referenceHeight;
  f.normalizationScale = doc.normalizationScale;
  f.width = doc.zeroOffset.width;
  f.height = doc.zeroOffset.height;
  // The product is taken in size_t so that two large uint32_t sides cannot overflow before
  // widening.
  const size_t samples = size_t(f.width) * f.height;
  for (size_t c = 0; c < doc.zeroOffset.channels.size(); ++c) {
    ViewedChannel channel;
    const std::vector<float>& offset = doc.zeroOffset.channels[c];
    channel.surface = ReduceSurface(offset.data(), f.width, f.height, maxSide);
    channel.offset = MeasureSurface(offset.data(), samples);
    // Scale statistics and factor are matched by index; a channel with no scale matrix or factor
    // keeps default statistics and an empty factor.
    if (c < doc.scale.channels.size())
      channel.scale = MeasureSurface(doc.scale.channels[c].data(), samples);
    if (c < doc.relativeScaleFactors.size()) channel.factor = doc.relativeScaleFactors[c];
    f.channels.push_back(std::move(channel));
  }
  return f;
}

}  // namespace hostapp::panel
