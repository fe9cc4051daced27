// Input files for the conversion benchmarks: xnml_*.xisf targets holding a
// smooth offset surface with a little noise, like the TRV script's maps,
// with the TRV keywords a conversion needs and the files they name.
#ifndef TRVX_BENCH_SUPPORT_BENCHTARGETS_H
#define TRVX_BENCH_SUPPORT_BENCHTARGETS_H

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Target {
  std::string path;        // the xnml_*.xisf file
  int side = 0;            // width = height
  int channels = 0;        // 1 (grayscale) or 3 (RGB)
  size_t PixelBytes() const { return size_t(side) * size_t(side) * size_t(channels) * sizeof(float); }
};

// The planar Float32 samples of a target of `side` x `side` pixels.
std::vector<float> Surface(int side, int channels, unsigned seed);

// Writes `count` targets of the same surface into `dir` as
// xnml_<name>_<i>.xisf, each naming its own (tiny) target frame so that
// every output gets its own name. The bias and scale values are those of
// BiasOf and ScaleOf.
std::vector<Target> WriteTargets(const std::filesystem::path& dir, const std::string& name, int side,
                                 int channels, int count);

double BiasOf(int channel);
double ScaleOf(int channel);

// Reads the whole file and drops the bytes, so that a timed run finds it in
// the page cache: this machine pages out file data it has not used for a
// few seconds, and a read from disk is no part of what is measured.
void WarmUp(const std::string& path);

}  // namespace bench

#endif
