#include "hostapp/trvxnml/SampleSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "hostapp/base/NewFile.h"
#include "hostapp/trvxnml/SampleImages.h"
#include "hostapp/trvxnml/TrvKeywords.h"
#include "hostapp/xisf/XisfWriter.h"

namespace fs = std::filesystem;

namespace hostapp {
namespace {

constexpr uint32_t kReferenceWidth = 1024, kReferenceHeight = 768;
constexpr int kResize = 16;  // the offset surfaces are the reference geometry downscaled by this

struct SampleFrame {
  const char* name;
  ColorSpace colorSpace;
  std::vector<double> bias, scale;
};

const SampleFrame kFrames[] = {
    {"ref_frame", ColorSpace::Gray, {0.0}, {1.0}},
    {"frame02", ColorSpace::Gray, {0.0123}, {1.02}},
    {"frame03_rgb", ColorSpace::RGB, {0.0123, -0.0045, 0.0087}, {1.02, 0.98, 1.05}},
};

// One file of the set: its name below the set's directory and how its
// bytes are made.
struct SampleFile {
  std::string name;
  std::function<std::string()> bytes;
};

std::vector<SampleFile> SampleFiles(const fs::path& root) {
  std::vector<SampleFile> files;
  uint64_t seed = 20240611;
  for (const SampleFrame& f : kFrames) {
    const uint64_t frameSeed = ++seed;
    files.push_back({"raw/" + std::string(f.name) + ".xisf", [&f, frameSeed] {
                       uint32_t channels = f.colorSpace == ColorSpace::RGB ? 3 : 1;
                       std::vector<float> pixels =
                           StarField(kReferenceWidth, kReferenceHeight, channels, frameSeed);
                       XisfWriteOptions options;
                       options.sampleFormat = "UInt16";
                       options.codec = "zstd";
                       options.shuffle = true;
                       return XisfBytes(kReferenceWidth, kReferenceHeight, channels, f.colorSpace,
                                        pixels.data(),
                                        {{"IMAGETYP", "'Light Frame'", "Type of image"},
                                         {"EXPTIME", "300.", "Exposure time in seconds"}},
                                        options);
                     }});
  }

  const fs::path raw = root / "raw";
  const std::string referencePath = (raw / (std::string(kFrames[0].name) + ".xisf")).string();
  for (const SampleFrame& f : kFrames) {
    const uint64_t frameSeed = ++seed;
    files.push_back({"xnml_" + std::string(f.name) + ".xisf", [&f, frameSeed, raw, referencePath] {
                       const uint32_t width = kReferenceWidth / kResize,
                                      height = kReferenceHeight / kResize;
                       uint32_t channels = f.colorSpace == ColorSpace::RGB ? 3 : 1;
                       TrvFrame frame;
                       frame.isReference = &f == &kFrames[0];
                       frame.referencePath = referencePath;
                       frame.targetPath = (raw / (std::string(f.name) + ".xisf")).string();
                       frame.referenceWidth = int(kReferenceWidth);
                       frame.referenceHeight = int(kReferenceHeight);
                       frame.resize = kResize;
                       frame.bias = f.bias;
                       frame.scale = f.scale;
                       std::vector<float> surface =
                           OffsetSurface(width, height, channels, frameSeed);
                       return XisfBytes(width, height, channels, f.colorSpace, surface.data(),
                                        TrvKeywords(frame));
                     }});
  }
  return files;
}

}  // namespace

std::vector<std::string> WriteSampleSet(const std::string& dir) {
  const fs::path root = fs::absolute(fs::path(dir)).lexically_normal();
  const std::vector<SampleFile> files = SampleFiles(root);

  // Anything at one of the names, a dangling link included, is in the way.
  std::string taken;
  for (const SampleFile& file : files) {
    struct stat st {};
    if (::lstat((root / file.name).c_str(), &st) == 0)
      taken += (taken.empty() ? "" : ", ") + file.name;
  }
  if (!taken.empty()) throw std::runtime_error("it would replace " + taken);

  fs::create_directories(root / "raw");
  std::vector<std::string> written;
  try {
    for (const SampleFile& file : files) {
      const std::string path = (root / file.name).string();
      if (const int code = CreateNewFile(path, file.bytes()); code != 0)
        throw std::runtime_error(path + ": " + std::strerror(code));
      written.push_back(path);
    }
  } catch (...) {
    // A set cut short leaves none of its files behind.
    for (const std::string& path : written) ::unlink(path.c_str());
    throw;
  }
  return written;
}

}  // namespace hostapp
