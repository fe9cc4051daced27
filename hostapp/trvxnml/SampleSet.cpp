/*
 * Writes the demo set so that it appears whole or not at all. SampleFiles lists six files, each
 * with a deferred byte generator: the three raw star fields under raw/, then the three xnml_
 * surfaces whose headers name them. Write refuses if any name is taken, creates missing folders
 * and writes each file to a PendingFile temporary. It then names them all under mutex_ and marks
 * the set complete. Abandon shares mutex_ and, unless the set is complete, calls RemoveMade to
 * delete the temporaries, named files and folders recorded so far. Write's failure path removes
 * the same things.
 */
#include "hostapp/trvxnml/SampleSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "hostapp/base/PendingFile.h"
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
  // Each file takes the next increment of this start value in list order: the raw frames get +1 to
  // +3 and the surfaces +4 to +6. The bytes therefore never depend on timing.
  uint64_t seed = 20240611;
  for (const SampleFrame& f : kFrames) {
    const uint64_t frameSeed = ++seed;
    // f refers into the static kFrames and the seed is copied, so the generator stays valid when
    // Write calls it later.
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
  // root_ is made absolute in the constructor, so the paths written into the headers are absolute.
  const std::string referencePath = (raw / (std::string(kFrames[0].name) + ".xisf")).string();
  for (const SampleFrame& f : kFrames) {
    const uint64_t frameSeed = ++seed;
    files.push_back({"xnml_" + std::string(f.name) + ".xisf", [&f, frameSeed, raw, referencePath] {
                       // With kResize 16 this gives 1024/16 = 64 by 768/16 = 48.
                       const uint32_t width = kReferenceWidth / kResize,
                                      height = kReferenceHeight / kResize;
                       uint32_t channels = f.colorSpace == ColorSpace::RGB ? 3 : 1;
                       TrvFrame frame;
                       // The reference is picked by address: only the first kFrames entry counts
                       // as the reference.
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

// Creates `folder` and the folders above it that are missing, adding each
// one made to `created`, outermost first.
void CreateFolders(const fs::path& folder, std::vector<std::string>& created) {
  std::vector<fs::path> missing;
  // symlink_status makes a dangling link count as existing, which stops the upward walk. The loop
  // collects missing folders deepest first, and the next loop creates them outermost first. A
  // folder that create_directory finds already made is not recorded, so it is never removed.
  for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p)); p = p.parent_path())
    missing.push_back(p);
  for (auto p = missing.rbegin(); p != missing.rend(); ++p)
    if (fs::create_directory(*p)) created.push_back(p->string());
}

}  // namespace

// A relative dir is resolved against the working directory at construction time, not when Write
// runs.
SampleSetWriter::SampleSetWriter(const std::string& dir)
    : root_(fs::absolute(fs::path(dir)).lexically_normal().string()) {}

std::vector<std::string> SampleSetWriter::Write() {
  const fs::path root(root_);
  const std::vector<SampleFile> files = SampleFiles(root);

  // Anything at one of the names, a dangling link included, is in the way.
  std::string taken;
  for (const SampleFile& file : files) {
    struct stat st {};
    // lstat finds links, dangling ones included. Every taken name is collected before the single
    // throw.
    if (::lstat((root / file.name).c_str(), &st) == 0)
      taken += (taken.empty() ? "" : ", ") + file.name;
  }
  if (!taken.empty()) throw std::runtime_error("it would replace " + taken);

  auto stopIfAbandoned = [this] {
    if (abandoned_) throw std::runtime_error("the sample set was abandoned");
  };
  // Declared outside the try so the catch can destroy the pending files before RemoveMade runs.
  std::vector<std::unique_ptr<PendingFile>> pending;
  try {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopIfAbandoned();
      CreateFolders(root / "raw", createdFolders_);
    }
    for (const SampleFile& file : files) {
      // The bytes are encoded outside the lock, so Abandon is not held up by compression.
      const std::string bytes = file.bytes();
      {
        // Recorded as it is made, so that an interruption finds it.
        const std::lock_guard<std::mutex> lock(mutex_);
        stopIfAbandoned();
        pending.push_back(
            std::make_unique<PendingFile>((root / file.name).string(), PendingFile::Existing::Keep));
        // The temporary is recorded before any byte is written, so an Abandon during Write or
        // Flush still finds it.
        temporaries_.push_back(pending.back()->Temporary());
      }
      pending.back()->Write(bytes);
      pending.back()->Flush();
    }
    std::vector<std::string> written;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopIfAbandoned();
      // Files are named in list order. If the third fails, the catch unlinks the two already named
      // along with the temporaries.
      for (size_t i = 0; i < files.size(); ++i) {
        try {
          pending[i]->Name();
        } catch (const FileWriteError& e) {
          // EEXIST means something took the name after the earlier lstat check. It gets the same
          // message that check would give; any other error passes through unchanged.
          if (e.Code() != EEXIST) throw;
          // It appeared meanwhile.
          throw std::runtime_error("it would replace " + files[i].name);
        }
        named_.push_back(pending[i]->Target());
        written.push_back(pending[i]->Target());
      }
      // This is set in the same locked section as the last naming, so Abandon either runs before
      // any file is named and removes everything, or runs after and removes nothing.
      complete_ = true;
    }
    // Not under the lock: an interruption must not wait for the disk, and
    // finds the set complete.
    for (const auto& file : pending) file->FlushDirectory();
    return written;
  } catch (...) {
    const std::lock_guard<std::mutex> lock(mutex_);
    pending.clear();
    RemoveMade();
    throw;
  }
}

bool SampleSetWriter::Abandon() {
  const std::lock_guard<std::mutex> lock(mutex_);
  abandoned_ = true;
  // abandoned_ is still set, but Write has passed its last check, so nothing is removed.
  if (complete_) return true;
  RemoveMade();
  return false;
}

void SampleSetWriter::RemoveMade() {
  for (const std::string& path : temporaries_) ::unlink(path.c_str());
  for (const std::string& path : named_) ::unlink(path.c_str());
  // Only when empty: a folder that holds anything else is not the set's.
  for (auto folder = createdFolders_.rbegin(); folder != createdFolders_.rend(); ++folder)
    ::rmdir(folder->c_str());
  temporaries_.clear();
  named_.clear();
  createdFolders_.clear();
}

std::vector<std::string> WriteSampleSet(const std::string& dir) {
  // The writer is a temporary here, so no other thread can reach it to call Abandon.
  return SampleSetWriter(dir).Write();
}

}  // namespace hostapp
