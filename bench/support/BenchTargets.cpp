/*
 * Writes the benchmark inputs. Surface builds a planar Float32 image of a gently sloped plane with
 * Noise added. WriteTargets stores that image, with the TRV keywords, into the requested number of
 * xnml files, next to a 1x1 reference frame and a 1x1 frame for each target. BiasOf and ScaleOf
 * give the per-channel header values, so other code can rebuild the same numbers. WarmUp reads a
 * file once so that a later timed run finds it cached.
 */
#include "bench/support/BenchTargets.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "hostapp/xisf/XisfWriter.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Roughly normal noise from a xorshift generator: the sum of four uniforms.
struct Noise {
  uint32_t state;
  // Each of the four draws advances the xorshift state three times. Shifting it right by 8 keeps
  // 24 bits, so each term lies in [0, 1), and subtracting 2 centres the sum.
  float Next() {
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      sum += float(state >> 8) * (1.0f / 16777216.0f);
    }
    return (sum - 2.0f) * 1.7320508f;  // unit variance
  }
};

}  // namespace

void WarmUp(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  // A file that cannot be opened is skipped without an error.
  if (fd < 0) return;
  static char buffer[1 << 20];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
  ::close(fd);
}

double BiasOf(int channel) { return 0.0123 + 0.0008 * channel; }
double ScaleOf(int channel) { return 1.02 - 0.03 * channel; }

std::vector<float> Surface(int side, int channels, unsigned seed) {
  size_t n = size_t(side) * size_t(side);
  std::vector<float> pixels(n * size_t(channels));
  Noise noise{seed * 2654435761u + 1u};
  // Channel c fills [c*n, (c+1)*n), row by row. For side 4096, channel 1, pixel (2048, 0): u = 0.5
  // and v = 0, so the value before noise is 0.02 + 0.0015 = 0.0215.
  for (int c = 0; c < channels; ++c)
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        double u = double(x) / side, v = double(y) / side;
        pixels[size_t(c) * n + size_t(y) * side + x] =
            float(0.01 * (c + 1) + 0.003 * u - 0.002 * v + 0.004 * u * v) + 2e-4f * noise.Next();
      }
  return pixels;
}

std::vector<Target> WriteTargets(const fs::path& dir, const std::string& name, int side, int channels,
                                 int count) {
  fs::create_directories(dir);
  // Any channel count other than 3 is written as grayscale.
  const hostapp::ColorSpace cs = channels == 3 ? hostapp::ColorSpace::RGB : hostapp::ColorSpace::Gray;
  float one = 0.5f;
  fs::path reference = dir / "reference.xisf";
  hostapp::WriteXisf(reference.string(), 1, 1, 1, hostapp::ColorSpace::Gray, &one, {});

  // The surface is built once, seeded by side, so every target of one call holds identical pixels.
  std::vector<float> pixels = Surface(side, channels, unsigned(side));
  std::vector<Target> targets;
  for (int i = 0; i < count; ++i) {
    std::string id = name + "_" + std::to_string(i);
    fs::path frame = dir / (id + ".xisf");
    hostapp::WriteXisf(frame.string(), 1, 1, 1, hostapp::ColorSpace::Gray, &one, {});
    std::vector<hostapp::FitsKeyword> keywords = {
        {"TRVISREF", "'false'", ""},
        {"TRVREF0", Quoted(reference.string()), ""},
        {"TRVTGT0", Quoted(frame.string()), ""},
        {"TRVWIDTH", std::to_string(side), ""},
        {"TRVHIGHT", std::to_string(side), ""},
        {"TRVRESIZ", "16", ""},
        {"TRVPSTFX", "'_n'", ""},
        {"TRVWSTR", "'_w'", ""},
    };
    // One TRVPLUS and one TRVS keyword per channel, numbered from 0.
    for (int c = 0; c < channels; ++c) {
      keywords.push_back({"TRVPLUS" + std::to_string(c), std::to_string(BiasOf(c)), ""});
      keywords.push_back({"TRVS" + std::to_string(c), std::to_string(ScaleOf(c)), ""});
    }
    Target t;
    t.path = (dir / ("xnml_" + id + ".xisf")).string();
    t.side = side;
    t.channels = channels;
    hostapp::WriteXisf(t.path, uint32_t(side), uint32_t(side), uint32_t(channels), cs, pixels.data(), keywords);
    targets.push_back(t);
  }
  return targets;
}

}  // namespace bench
