/*
 * Checks BuildNormalizationData, which fills a LocalNormalizationData from an offset image and
 * header values and rewrites that image in place. Each channel gets a scale matrix of 1/scale and
 * a zero-offset matrix of bias minus the sample, or of the sample itself for the reference frame.
 * The header's paths, size and resize value are copied across. Surface makes images with
 * predictable samples, Header makes header values with fixed paths and sizes, and ErrorOf runs a
 * build and returns the message it throws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Exception.h"
#include "engine/NormalizationMatrices.h"
#include "tests/support/InProcessHost.h"
#include "tests/support/TempDir.h"
#include "xnml/LocalNormalizationData.h"

using px::ColorSpace;
using px::Image;
using px::IsoString;
using px::LocalNormalizationData;
using px::TargetHeaderValues;

namespace {

// W x H image whose sample (x, y) of channel k is 0.01*(k+1) + 0.001*(y*W+x).
Image Surface(int w, int h, ColorSpace cs, int channels = 0) {
  Image img;
  img.AllocateData(w, h, channels, cs);
  // The loop uses NumberOfChannels, not channels, because the default 0 leaves the count to
  // AllocateData. For example, with W=4, channel 0 at (1,2) is index 9, so 0.01 + 0.009 = 0.019.
  for (int k = 0; k < img.NumberOfChannels(); ++k)
    for (int i = 0; i < w * h; ++i) img.PixelData(k)[i] = 0.01f * (k + 1) + 0.001f * i;
  return img;
}

// The paths, the 640x480 size and resize 128 are fixed so that tests can compare them with the
// stored data; only the reference flag, scale and bias vary.
TargetHeaderValues Header(bool reference, std::vector<double> scale, std::vector<double> bias) {
  TargetHeaderValues h;
  h.isReference = reference;
  h.referenceFileName = "/data/ref.xisf";
  h.targetFileName = "/data/raw/frame01.fit";
  h.width = 640;
  h.height = 480;
  h.resize = 128;
  h.scale = std::move(scale);
  h.bias = std::move(bias);
  return h;
}

// The offset image is taken by non-const reference because the build rewrites it; tests inspect it
// afterwards even when the build threw. Returns "(no error)" when nothing was thrown.
std::string ErrorOf(Image& offset, const TargetHeaderValues& h) {
  LocalNormalizationData data;
  try {
    px::BuildNormalizationData(offset, h, data);
  } catch (const px::Error& e) {
    return e.Message().ToStdUTF8();
  }
  return "(no error)";
}

// A reference frame keeps its surface as the zero offset and gets a flat scale matrix of 1, yet
// its relative scale factor is still 1/scale: for scale 2 that is 0.5.
TEST(NormalizationMatrices, ReferenceFrameKeepsTheSurface) {
  Image input = Surface(4, 3, ColorSpace::Gray);
  Image offset = input;
  LocalNormalizationData data;
  px::BuildNormalizationData(offset, Header(true, {2}, {}), data);  // no bias needed for the reference
  const Image& s = data.ScaleMatrices();
  const Image& z = data.ZeroOffsetMatrices();
  ASSERT_EQ(s.NumberOfChannels(), 1);
  ASSERT_EQ(z.NumberOfChannels(), 1);
  EXPECT_EQ(s.Width(), 4);
  EXPECT_EQ(s.Height(), 3);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(s.PixelData(0)[i], 1.0f);
    EXPECT_EQ(z.PixelData(0)[i], input.PixelData(0)[i]);
  }
  ASSERT_EQ(data.RelativeScaleFactors().Length(), 1u);
  EXPECT_EQ(data.RelativeScaleFactors()[0], 0.5);
  EXPECT_TRUE(data.Bias().IsEmpty());
  EXPECT_EQ(data.ReferenceFilePath().ToStdUTF8(), "/data/ref.xisf");
  EXPECT_EQ(data.TargetFilePath().ToStdUTF8(), "/data/raw/frame01.fit");
  EXPECT_EQ(data.NormalizationScale(), 128);
  EXPECT_EQ(data.ReferenceWidth(), 640);
  EXPECT_EQ(data.ReferenceHeight(), 480);
}

TEST(NormalizationMatrices, NonReferenceFrameSubtractsTheSurfaceFromTheBias) {
  Image offset(2, 2, ColorSpace::Gray);
  offset.Fill(0.1f);
  offset.PixelData(0)[3] = -0.5f;
  LocalNormalizationData data;
  px::BuildNormalizationData(offset, Header(false, {4}, {0.25}), data);
  const Image& z = data.ZeroOffsetMatrices();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(data.ScaleMatrices().PixelData(0)[i], 0.25f);
    EXPECT_EQ(z.PixelData(0)[i], float(0.25 - double(0.1f)));  // bias - sample, in double, rounded once
  }
  // Sample -0.5 gives 0.25 - (-0.5) = 0.75, which is exact in float, so no double rounding is
  // involved.
  EXPECT_EQ(z.PixelData(0)[3], 0.75f);
  EXPECT_EQ(data.RelativeScaleFactors()[0], 0.25);
}

// Channel k uses scale[k] and bias[k]; for example, channel 1 gets a scale of 1/4 = 0.25 and an
// offset of 0.2 minus the sample.
TEST(NormalizationMatrices, RGBChannelsGetTheirOwnScaleAndBias) {
  const int W = 5, H = 3;
  Image input = Surface(W, H, ColorSpace::RGB);
  Image offset = input;
  LocalNormalizationData data;
  const std::vector<double> scale{2, 4, 3}, bias{0.1, 0.2, 0.3};
  px::BuildNormalizationData(offset, Header(false, scale, bias), data);
  ASSERT_EQ(data.ScaleMatrices().NumberOfChannels(), 3);
  ASSERT_EQ(data.ZeroOffsetMatrices().NumberOfChannels(), 3);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(data.RelativeScaleFactors()[k], 1.0 / scale[k]);
    for (int i = 0; i < W * H; ++i) {
      EXPECT_EQ(data.ScaleMatrices().PixelData(k)[i], float(1.0 / scale[k]));
      EXPECT_EQ(data.ZeroOffsetMatrices().PixelData(k)[i], float(bias[k] - double(input.PixelData(k)[i])));
    }
  }
}

// 1100 x 1000 gives 1.1 million samples per channel, enough to split each fill. Both rounds
// compare every sample against the single-threaded formula.
TEST(NormalizationMatrices, LargeChannelsAreFilledWholeWithOrWithoutAHelperThread) {
  // More than one fill piece per channel, on a helper thread when a host
  // allows one and in this thread alone otherwise.
  const int W = 1100, H = 1000;
  Image input = Surface(W, H, ColorSpace::RGB);
  const std::vector<double> scale{2, 4, 3}, bias{0.1, 0.2, 0.3};
  for (bool bind : {false, true}) {
    SCOPED_TRACE(bind ? "host" : "no host");
    if (bind) trvx::test::InProcessHost::Bind();
    Image offset = input;
    LocalNormalizationData data;
    px::BuildNormalizationData(offset, Header(false, scale, bias), data);
    for (int k = 0; k < 3; ++k) {
      size_t wrong = 0;
      for (int i = 0; i < W * H; ++i)
        wrong += data.ScaleMatrices().PixelData(k)[i] != float(1.0 / scale[k]) ||
                 data.ZeroOffsetMatrices().PixelData(k)[i] != float(bias[k] - double(input.PixelData(k)[i]));
      EXPECT_EQ(wrong, 0u) << k;
    }
    // Unbinding at the end of the bound round leaves later tests without a host.
    trvx::test::InProcessHost::Unbind();
  }
}

// A zero scale is not refused: 1/0 gives infinity both in the factor list and in the matrix.
TEST(NormalizationMatrices, ZeroScaleGivesInfiniteFactors) {
  Image offset = Surface(2, 2, ColorSpace::Gray);
  LocalNormalizationData data;
  px::BuildNormalizationData(offset, Header(false, {0}, {0}), data);
  EXPECT_TRUE(std::isinf(data.RelativeScaleFactors()[0]));
  EXPECT_TRUE(std::isinf(data.ScaleMatrices().PixelData(0)[0]));
}

// Each mismatch must produce exactly this message. A bias list shorter than the scale list is
// reported as a header read error, not as a data set error.
TEST(NormalizationMatrices, MismatchesAreRejected) {
  const std::string prefix = "LocalNormalizationData::";
  const struct {
    const char* what;
    Image image;
    TargetHeaderValues header;
    std::string message;
  } cases[] = {
      {"RGB with one scale", Surface(3, 2, ColorSpace::RGB), Header(false, {2}, {0.1}),
       prefix + "SetRelativeScaleFactors(): Incompatible vector lengths."},
      {"gray with three scales", Surface(3, 2, ColorSpace::Gray), Header(false, {2, 3, 4}, {0.1, 0.2, 0.3}),
       prefix + "SetRelativeScaleFactors(): Incompatible vector lengths."},
      {"reference RGB with one scale", Surface(3, 2, ColorSpace::RGB), Header(true, {2}, {}),
       prefix + "SetRelativeScaleFactors(): Incompatible vector lengths."},
      {"unreadable pixels", Image(), Header(false, {2}, {0.1}),
       prefix + "SetRelativeScaleFactors(): No zero offset coefficient matrix has been defined."},
      {"gray with alpha", Surface(3, 2, ColorSpace::Gray, 2), Header(false, {2}, {0.1}),
       prefix + "SetLocalNormalizationParameters(): Incompatible number of normalization matrices."},
      {"bias shorter than scale", Surface(3, 2, ColorSpace::RGB), Header(false, {2, 3, 4}, {0.1}),
       "**ERROR** TRVXnml failed to read TRVPLUS1 from FITSHeader."},
  };
  // Each case is copied because ErrorOf needs a mutable image while the table is const.
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.image, c.header), c.message);
  }
}

// With one scale for three channels, channel 0 becomes 1.0 minus its sample and channels 1 and 2
// keep their samples.
TEST(NormalizationMatrices, PassStaysInsideTheImageAndTheScaleList) {
  // One scale value for an RGB image: only channel 0 is transformed before
  // the data set refuses the factors.
  Image input = Surface(3, 2, ColorSpace::RGB);
  Image offset = input;
  ErrorOf(offset, Header(false, {2}, {1.0}));
  EXPECT_EQ(offset.PixelData(0)[0], float(1.0 - double(input.PixelData(0)[0])));
  EXPECT_EQ(offset.PixelData(1)[0], input.PixelData(1)[0]);
  EXPECT_EQ(offset.PixelData(2)[5], input.PixelData(2)[5]);
  // An alpha channel is left as read.
  Image alpha = Surface(3, 2, ColorSpace::Gray, 2);
  Image alphaInput = alpha;
  ErrorOf(alpha, Header(false, {2, 2}, {1.0, 1.0}));
  EXPECT_EQ(alpha.PixelData(1)[4], alphaInput.PixelData(1)[4]);
  // A bias list that is too short is refused before anything is touched.
  Image rgb = input;
  ErrorOf(rgb, Header(false, {2, 3, 4}, {1.0, 1.0}));
  EXPECT_EQ(rgb.PixelData(0)[0], input.PixelData(0)[0]);
}

// Relative paths are resolved against the working directory and cleaned; the files need not exist.
TEST(NormalizationMatrices, PathsAreStoredAbsoluteAndClean) {
  trvx::test::TempDir tmp;
  trvx::test::ScopedChdir cd(tmp.Path());
  TargetHeaderValues h = Header(true, {1}, {});
  h.referenceFileName = "ref/./a.xisf";
  h.targetFileName = "raw/../raw//b\xAC.fit";  // widened byte by byte
  Image offset = Surface(2, 2, ColorSpace::Gray);
  LocalNormalizationData data;
  px::BuildNormalizationData(offset, h, data);
  // "ref/./a.xisf" loses its "." segment.
  EXPECT_EQ(data.ReferenceFilePath().ToStdUTF8(), tmp / "ref/a.xisf");
  // "raw/../raw//b" collapses to raw/b, and byte 0xAC becomes U+00AC, which is C2 AC in UTF-8.
  EXPECT_EQ(data.TargetFilePath().ToStdUTF8(), tmp / "raw/b\xC2\xAC.fit");
}

}  // namespace
