// Writes a session of TRV outputs for the contact sheet's picture in docs/:
// DIR/xnml_light_NN.xisf, grayscale 96 x 64 offset surfaces of a 1536 x 1024
// reference at scale 16, with tiny raw frames under DIR/raw for them to
// name. The bias and scale vary a little from frame to frame; frame 9's
// bias and frame 17's scale lie far from the others, as a frame whose
// normalisation went wrong would.
// Usage: sample-batch DIR [COUNT]    (COUNT defaults to 30)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "hostapp/trvxnml/SampleImages.h"
#include "hostapp/trvxnml/TrvKeywords.h"
#include "hostapp/xisf/XisfWriter.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: sample-batch DIR [COUNT]\n");
    return 2;
  }
  const int count = argc == 3 ? std::atoi(argv[2]) : 30;
  try {
    const fs::path dir = fs::absolute(argv[1]).lexically_normal();
    fs::create_directories(dir / "raw");
    const float one = 0.5f;
    auto raw = [&](int i) {
      char name[32];
      std::snprintf(name, sizeof name, "light_%02d.xisf", i);
      const std::string path = (dir / "raw" / name).string();
      hostapp::WriteXisf(path, 1, 1, 1, hostapp::ColorSpace::Gray, &one, {});
      return path;
    };
    const std::string reference = raw(1);
    hostapp::SampleNoise jitter(7);
    for (int i = 1; i <= count; ++i) {
      hostapp::TrvFrame frame;
      frame.isReference = i == 1;
      frame.referencePath = reference;
      frame.targetPath = i == 1 ? reference : raw(i);
      frame.referenceWidth = 1536;
      frame.referenceHeight = 1024;
      frame.resize = 16;
      frame.bias = {i == 9 ? 0.08 : 0.004 * jitter.Next()};
      frame.scale = {i == 17 ? 1.6 : 1.0 + 0.02 * jitter.Next()};
      const std::vector<float> surface = hostapp::OffsetSurface(96, 64, 1, 1000 + uint64_t(i));
      char name[32];
      std::snprintf(name, sizeof name, "xnml_light_%02d.xisf", i);
      hostapp::WriteXisf((dir / name).string(), 96, 64, 1, hostapp::ColorSpace::Gray,
                         surface.data(), hostapp::TrvKeywords(frame));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sample-batch: %s\n", e.what());
    return 1;
  }
  return 0;
}
