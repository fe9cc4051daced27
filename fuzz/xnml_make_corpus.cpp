// Writes a seed corpus for xnml_reader_fuzzer into the directory given as
// the only argument: XNML documents serialised by the module itself, for
// grayscale and RGB data sets, reference and ordinary frames, with constant
// (compressible) and varied matrices.
#include <cstdio>
#include <string>

#include "core/Exception.h"
#include "core/GenericImage.h"
#include "core/GenericVector.h"
#include "xml/XMLDocument.h"
#include "xnml/LocalNormalizationData.h"

// Exits with 2 on a wrong argument count, 1 when a seed cannot be written or the module throws,
// and otherwise 0 after printing how many seeds were written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xnml_make_corpus DIR\n");
    return 2;
  }
  int count = 0;
  try {
  // Two channel counts, three widths and two matrix kinds give twelve seeds, named seed0.xnml to
  // seed11.xnml in loop order.
  for (int channels : {1, 3})
    for (int w : {1, 4, 24})
      for (bool varied : {false, true}) {
        // Width 1 gets a 1x1 matrix, so a single-pixel document is covered; widths 4 and 24 get
        // three rows.
        const int h = w == 1 ? 1 : 3;
        px::Image scale(w, h, channels == 3 ? px::ColorSpace::RGB : px::ColorSpace::Gray);
        px::Image offset(w, h, channels == 3 ? px::ColorSpace::RGB : px::ColorSpace::Gray);
        for (int c = 0; c < channels; ++c)
          for (int i = 0; i < w * h; ++i) {
            scale.PixelData(c)[i] = 0.5f + float(c);
            // Scale is constant per channel (0.5, 1.5, 2.5). Offset is 0.25 everywhere, or, when
            // varied, 0.001 times (i*(c+3)) mod 17; for example, channel 0 pixel 5 gives 15, so
            // 0.015.
            offset.PixelData(c)[i] = varied ? 0.001f * float(i * (c + 3) % 17) : 0.25f;
          }
        px::DVector factors(size_t(channels), 0.0);
        // One factor per channel, 1/(c+2): 0.5, then 0.333..., then 0.25.
        for (int c = 0; c < channels; ++c) factors.At(size_t(c)) = 1.0 / (c + 2);
        px::LocalNormalizationData data;
        data.SetReferenceFilePath(px::String("/data/ref \xe9.xisf"));
        data.SetTargetFilePath(px::String("/data/raw/frame01.fit"));
        // count is the number of seeds written so far, so the scale cycles 16, 32, 64 from one
        // seed to the next.
        data.SetNormalizationScale(16 << (count % 3));
        data.SetReferenceDimensions(256, 192);
        data.SetLocalNormalizationParameters(scale, offset, px::DVector());
        data.SetRelativeScaleFactors(factors);
        px::IsoString text = data.Serialize()->Serialize();
        std::string path = std::string(argv[1]) + "/seed" + std::to_string(count++) + ".xnml";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // Stops with status 1 when the file cannot be opened or not every byte of the serialised
        // text is written.
        if (f == nullptr || std::fwrite(text.c_str(), 1, text.Length(), f) != text.Length())
          return 1;
        std::fclose(f);
      }
  } catch (const px::Exception& e) {
    std::fprintf(stderr, "xnml_make_corpus: %s\n", e.Message().ToStdUTF8().c_str());
    return 1;
  }
  std::printf("%d seeds\n", count);
  return 0;
}
