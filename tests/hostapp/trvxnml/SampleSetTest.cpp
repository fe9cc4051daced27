/*
 * Checks WriteSampleSet and SampleSetWriter, which lay down three raw frames and three TRV outputs
 * whose FITS keywords name those frames. The paths in the keywords are split into quoted pieces
 * that JoinedPath joins back together. The tests check several things: the sizes, channels and
 * keywords of each file; that the same directory gets the same bytes again; that nothing already
 * in the set's place is ever replaced; that an abandoned or disk-full write leaves nothing behind;
 * and the path encoding of TrvPathKeywords.
 */
#include "hostapp/trvxnml/SampleSet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "hostapp/trvxnml/TrvKeywords.h"
#include "tests/support/SmallDisk.h"
#include "hostapp/xisf/XisfReader.h"

namespace fs = std::filesystem;

namespace hostapp {
namespace {

// Maps each keyword name to its raw value text, quotes included; emplace keeps the first value if
// a name repeats.
std::map<std::string, std::string> ValuesByName(const std::vector<FitsKeyword>& keywords) {
  std::map<std::string, std::string> m;
  for (const FitsKeyword& k : keywords) m.emplace(k.name, k.value);
  return m;
}

// Joins PREFIX0, PREFIX1, ... the way the converter reads them: quotes and
// blanks stripped, 0xAC back to a space.
std::string JoinedPath(const std::map<std::string, std::string>& values, const std::string& prefix) {
  std::string path;
  // Reads PREFIX0, PREFIX1 and so on, stopping at the first missing index, so a gap in the
  // numbering ends the path.
  for (int n = 0;; ++n) {
    auto it = values.find(prefix + std::to_string(n));
    if (it == values.end()) break;
    std::string piece = it->second;
    EXPECT_GE(piece.size(), 2u);
    EXPECT_EQ(piece.front(), '\'');
    EXPECT_EQ(piece.back(), '\'');
    // Strips the two quotes before the length check, so kTrvPathPieceBytes bounds the path bytes
    // only.
    piece = piece.substr(1, piece.size() - 2);
    EXPECT_LE(piece.size(), kTrvPathPieceBytes);
    EXPECT_EQ(piece.find(' '), std::string::npos) << "spaces are written as 0xAC";
    // Both sides are char, so the comparison holds whether char is signed or not.
    for (char& c : piece)
      if (c == char(0xAC)) c = ' ';
    path += piece;
  }
  return path;
}

// Each test gets a fresh, deep directory whose names hold spaces and are long enough that the
// set's header paths need more than one piece.
class SampleSet : public ::testing::Test {
 protected:
  // A long directory name with spaces: the paths need several pieces.
  // One directory per process: ctest runs the cases as parallel processes.
  fs::path dir_ = fs::path(::testing::TempDir()) / ("sample set with spaces " + std::to_string(::getpid())) /
                  "a directory name long enough to split the header paths";
  void SetUp() override { fs::remove_all(dir_); }
  // Removes the per-process parent as well, because the writer creates both levels of the
  // directory.
  void TearDown() override { fs::remove_all(dir_.parent_path()); }
};

TEST_F(SampleSet, WritesRawFramesAndTrvOutputsThatNameThem) {
  // The paths come back absolute and normalised: the three raw frames first, then the three
  // outputs in the same frame order.
  const std::vector<std::string> written = WriteSampleSet(dir_.string());
  const fs::path root = fs::absolute(dir_).lexically_normal();
  const std::vector<std::string> expected = {
      (root / "raw/ref_frame.xisf").string(),   (root / "raw/frame02.xisf").string(),
      (root / "raw/frame03_rgb.xisf").string(), (root / "xnml_ref_frame.xisf").string(),
      (root / "xnml_frame02.xisf").string(),    (root / "xnml_frame03_rgb.xisf").string(),
  };
  // ASSERT, because the checks below index written and expected by position.
  ASSERT_EQ(written, expected);
  for (const std::string& path : written) EXPECT_TRUE(fs::is_regular_file(path)) << path;

  for (int i = 0; i < 3; ++i) {
    XisfReader raw(written[i]);
    EXPECT_EQ(raw.Images()[0].width, 1024u);
    EXPECT_EQ(raw.Images()[0].height, 768u);
  }

  // Output i is made from raw frame i. Only the first output is the reference, and only the third
  // has three channels. Every output's TRVREF names the raw reference frame.
  struct Expect {
    bool reference;
    uint32_t channels;
    std::string target;
  } frames[] = {{true, 1, expected[0]}, {false, 1, expected[1]}, {false, 3, expected[2]}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(written[3 + i]);
    XisfReader reader(written[3 + i]);
    const XisfImageInfo& info = reader.Images()[0];
    EXPECT_EQ(info.width, 64u);
    EXPECT_EQ(info.height, 48u);
    EXPECT_EQ(info.channels, frames[i].channels);
    EXPECT_EQ(info.colorSpace, frames[i].channels == 3 ? ColorSpace::RGB : ColorSpace::Gray);
    EXPECT_EQ(info.sampleFormat, "Float32");

    const auto values = ValuesByName(reader.Keywords());
    EXPECT_EQ(values.at("TRVISREF"), frames[i].reference ? "'true'" : "'false'");
    EXPECT_EQ(JoinedPath(values, "TRVREF"), expected[0]);
    EXPECT_EQ(JoinedPath(values, "TRVTGT"), frames[i].target);
    EXPECT_TRUE(values.count("TRVREF1")) << "a long path takes several pieces";
    EXPECT_EQ(values.at("TRVWIDTH"), "1024");
    EXPECT_EQ(values.at("TRVHIGHT"), "768");
    // Integer division pins the factor: 1024 / 16 = 64, but 1024 / 17 = 60. Together with the
    // lower bound, only 16 passes.
    const int resize = std::atoi(values.at("TRVRESIZ").c_str());
    EXPECT_GE(resize, 16);
    EXPECT_EQ(1024 / resize, 64);
    EXPECT_EQ(values.at("TRVPSTFX"), "'_n'");
    EXPECT_EQ(values.at("TRVWSTR"), "'_w'");
    // TRVS and TRVPLUS exist for exactly the channels the frame has. For example, the RGB frame
    // has TRVS0 to TRVS2, and a gray frame has only TRVS0.
    for (uint32_t c = 0; c < 3; ++c) {
      const std::string n = std::to_string(c);
      EXPECT_EQ(values.count("TRVS" + n), c < frames[i].channels ? 1u : 0u) << n;
      EXPECT_EQ(values.count("TRVPLUS" + n), c < frames[i].channels ? 1u : 0u) << n;
      if (c >= frames[i].channels) continue;
      double scale = std::strtod(values.at("TRVS" + n).c_str(), nullptr);
      double bias = std::strtod(values.at("TRVPLUS" + n).c_str(), nullptr);
      EXPECT_GT(scale, 0.8);
      EXPECT_LT(scale, 1.2);
      EXPECT_LT(std::fabs(bias), 0.05);
    }

    // A smooth surface of small offsets: finite, varied, neighbours close.
    std::vector<float> pixels(size_t(64) * 48 * info.channels);
    reader.ReadPixels(pixels.data());
    float low = pixels[0], high = pixels[0];
    for (size_t k = 0; k < pixels.size(); ++k) {
      ASSERT_TRUE(std::isfinite(pixels[k]));
      EXPECT_LT(std::fabs(pixels[k]), 0.1f);
      low = std::min(low, pixels[k]), high = std::max(high, pixels[k]);
      // Skips the first pixel of each 64-pixel row, so neighbours are compared only within a row;
      // channel planes also start on row boundaries.
      if (k % 64 != 0) {
        EXPECT_LT(std::fabs(pixels[k] - pixels[k - 1]), 0.002f) << k;
      }
    }
    // The surface must vary, not be a constant plane.
    EXPECT_GT(high - low, 0.001f);
  }
}

TEST_F(SampleSet, SameDirectoryGetsTheSameBytes) {
  // Returns an empty string for a file that cannot be opened, so a missing file fails the byte
  // comparison instead of crashing.
  auto read = [](const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string s;
    char buffer[65536];
    for (size_t n; f != nullptr && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) s.append(buffer, n);
    if (f != nullptr) std::fclose(f);
    return s;
  };
  const std::vector<std::string> first = WriteSampleSet(dir_.string());
  std::vector<std::string> bytes;
  for (const std::string& p : first) bytes.push_back(read(p));
  // The set refuses anything already at its names, so the first set must be removed before writing
  // again.
  fs::remove_all(dir_);  // the set never replaces files
  const std::vector<std::string> second = WriteSampleSet(dir_.string());
  ASSERT_EQ(first, second);
  // Byte-identical output for the same directory shows that nothing time- or random-dependent goes
  // into the files.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(read(second[i]), bytes[i]) << first[i];
}

// A directory holding anything at one of the set's names, even a dangling
// link or a directory, is refused before a file is written, naming what is
// in the way.
TEST_F(SampleSet, NeverReplacesAnything) {
  const struct {
    const char* name;
    const char* kind;
  } cases[] = {
      {"xnml_frame02.xisf", "file"},
      {"raw/ref_frame.xisf", "dangling link"},
      {"xnml_frame03_rgb.xisf", "directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "raw");
    const fs::path taken = dir_ / c.name;
    if (std::string(c.kind) == "file") std::ofstream(taken) << "user data";
    // The link points at a path that does not exist; writing through it would create nowhere,
    // which is checked below.
    if (std::string(c.kind) == "dangling link") fs::create_symlink(dir_ / "nowhere", taken);
    if (std::string(c.kind) == "directory") fs::create_directory(taken);
    try {
      WriteSampleSet(dir_.string());
      ADD_FAILURE() << "the set was written over " << c.kind;
    } catch (const std::exception& e) {
      // The refusal names the obstacle relative to the set's directory.
      EXPECT_EQ(std::string(e.what()), std::string("it would replace ") + c.name);
    }
    std::vector<std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      entries.push_back(e.path().string());
    std::sort(entries.begin(), entries.end());
    // Only the pre-made raw folder and the obstacle may remain, so the refusal must come before
    // any file of the set is written.
    EXPECT_EQ(entries, (std::vector<std::string>{(dir_ / "raw").string(), taken.string()}))
        << "nothing else written";
    if (std::string(c.kind) == "file") {
      std::ifstream in(taken);
      EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "user data")
          << "the file was replaced";
    }
    EXPECT_FALSE(fs::exists(dir_ / "nowhere")) << "written through the link";
  }
  // Several in the way: all named, in the set's order.
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "raw");
  std::ofstream(dir_ / "xnml_frame02.xisf") << "a";
  std::ofstream(dir_ / "raw/frame02.xisf") << "b";
  try {
    WriteSampleSet(dir_.string());
    ADD_FAILURE() << "the set was written";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "it would replace raw/frame02.xisf, xnml_frame02.xisf");
  }
}

// An interruption takes away all the set has made, the folders it created
// included, unless the set is complete; then the set stays.
TEST_F(SampleSet, AbandonedItLeavesNothingUnlessComplete) {
  // Abandoning before writing returns false, and a later Write throws; not even the set's folders
  // may have been created.
  SampleSetWriter interrupted(dir_.string());
  EXPECT_FALSE(interrupted.Abandon());
  EXPECT_THROW(interrupted.Write(), std::runtime_error);
  EXPECT_FALSE(fs::exists(dir_.parent_path())) << "nothing made after the interruption";

  SampleSetWriter finished(dir_.string());
  const std::vector<std::string> written = finished.Write();
  // After a complete Write, Abandon returns true and keeps every file.
  EXPECT_TRUE(finished.Abandon());
  for (const std::string& path : written) EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

// A disk that fills up part of the way through leaves nothing of the set:
// no file, no hidden temporary, no folder the set made.
TEST(SampleSetOnASmallDisk, AFullDiskLeavesNothingOfTheSet) {
  // If the small disk cannot be mounted here, the test is skipped with the reason given.
  trvx::test::SmallDisk disk("2m");  // room for two of the raw frames
  if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
  try {
    WriteSampleSet(disk / "demo");
    ADD_FAILURE() << "the set was written";
  } catch (const std::exception& e) {
    // The message must carry the system's text for ENOSPC, whatever else it says.
    EXPECT_NE(std::string(e.what()).find(std::strerror(ENOSPC)), std::string::npos) << e.what();
  }
  // The disk root must be empty, so the demo folder the set created is gone too.
  EXPECT_TRUE(fs::is_empty(disk.Path()));
}

TEST(TrvKeywords, PathPiecesEncodeSpacesAndRefuseCharactersBeyondLatin1) {
  // UTF-8 é becomes the single Latin-1 byte 0xE9, and the space becomes 0xAC, inside quotes.
  const std::vector<FitsKeyword> k = TrvPathKeywords("TRVTGT", "/d/caf\xC3\xA9 x/f.xisf");
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0].name, "TRVTGT0");
  EXPECT_EQ(k[0].value, "'/d/caf\xE9\xACx/f.xisf'");
  EXPECT_THROW(TrvPathKeywords("TRVTGT", "/d/\xE4\xB8\xAD.xisf"), XisfError);

  // The path is 1 + 59 + 1 + 30 = 91 bytes. The cut falls after the first 60 bytes, so the second
  // piece begins with the space, written as 0xAC.
  const std::string path = "/" + std::string(59, 'a') + " " + std::string(30, 'b');
  const std::vector<FitsKeyword> split = TrvPathKeywords("TRVREF", path);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].value, "'/" + std::string(59, 'a') + "'");
  EXPECT_EQ(split[1].name, "TRVREF1");
  EXPECT_EQ(split[1].value, "'\xAC" + std::string(30, 'b') + "'");
}

}  // namespace
}  // namespace hostapp
