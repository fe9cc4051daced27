#include "engine/NormalizationMatrices.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "compression/HelperThread.h"
#include "core/Exception.h"
#include "core/GenericVector.h"
#include "file/File.h"
#include "host/FileFormatInstance.h"
#include "xnml/LocalNormalizationData.h"

namespace px {

bool HasMissingBias(const TargetHeaderValues& header) {
  return !header.isReference && header.bias.size() < header.scale.size();
}

namespace {

DVector RelativeScaleFactors(const std::vector<double>& scale) {
  DVector factors(scale.size());
  for (size_t j = 0; j < scale.size(); ++j) factors.At(j) = 1.0 / scale[j];  // no zero test: gives inf
  return factors;
}

// offset = bias - offset and scale = 1/scale per channel, for the channels
// that have a scale value and exist in both images. The scale planes are
// fresh memory, whose first touch costs more than the arithmetic: a helper
// thread fills them piece by piece while this thread computes the offsets
// and then takes the pieces left.
void ApplyScaleAndBias(Image& offset, Image& scaleImage, const TargetHeaderValues& header) {
  const int W = offset.Width(), H = offset.Height();
  if (W <= 0 || H <= 0) return;
  const size_t channels = std::min<size_t>(
      header.scale.size(), size_t(std::min(offset.NumberOfChannels(), scaleImage.NumberOfChannels())));
  const size_t n = offset.NumberOfPixels();
  std::vector<float*> offsets, scales;
  for (size_t k = 0; k < channels; ++k) {
    offsets.push_back(offset.PixelData(int(k)));
    scales.push_back(scaleImage.PixelData(int(k)));
  }

  constexpr size_t kPiece = size_t(1) << 20;  // samples
  const size_t piecesPerChannel = (n + kPiece - 1) / kPiece;
  std::atomic<size_t> next{0};
  auto fillScales = [&] {
    for (size_t i; (i = next++) < channels * piecesPerChannel;) {
      size_t k = i / piecesPerChannel, at = i % piecesPerChannel * kPiece;
      std::fill_n(scales[k] + at, std::min(kPiece, n - at), float(1.0 / header.scale[k]));
    }
  };
  HelperThread helper;
  helper.Start(fillScales);
  for (size_t k = 0; k < channels; ++k) {
    const double b = header.bias[k];
    float* p = offsets[k];
    for (size_t i = 0; i < n; ++i) p[i] = float(b - double(p[i]));
  }
  fillScales();
  helper.Wait();
}

}  // namespace

void BuildNormalizationData(Image& offset, const TargetHeaderValues& header, LocalNormalizationData& data) {
  if (HasMissingBias(header))
    throw Error(String(std::string_view("**ERROR** TRVXnml failed to read TRVPLUS" +
                                        std::to_string(header.bias.size()) + " from FITSHeader.")));

  DVector factors = RelativeScaleFactors(header.scale);

  Image scaleImage(offset.Width(), offset.Height(), offset.GetColorSpace());
  if (header.isReference)
    scaleImage.Fill(1.0f);
  else
    ApplyScaleAndBias(offset, scaleImage, header);

  data.SetReferenceFilePath(File::FullPath(String(header.referenceFileName)));
  data.SetTargetFilePath(File::FullPath(String(header.targetFileName)));
  data.SetNormalizationScale(header.resize);
  data.SetReferenceDimensions(header.width, header.height);
  data.SetLocalNormalizationParameters(scaleImage, offset, DVector());
  data.SetRelativeScaleFactors(factors);
}

void BuildNormalizationData(FileFormatInstance& file, const TargetHeaderValues& header,
                            LocalNormalizationData& data) {
  Image offset;
  file.ReadImage(offset);
  BuildNormalizationData(offset, header, data);
}

}  // namespace px
