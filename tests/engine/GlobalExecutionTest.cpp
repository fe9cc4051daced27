// The global execution of a TRVXnml instance, through the in-process
// stand-in host: real XISF inputs, console transcript, written XNML files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "file/File.h"
#include "file/FileFaults.h"
#include "framework/MetaModule.h"
#include "hostapp/xisf/XisfWriter.h"
#include "hostapp/xnml/XnmlReader.h"
#include "module/TRVXModule.h"
#include "process/TRVXInstance.h"
#include "process/TRVXProcess.h"
#include "tests/support/InProcessHost.h"
#include "tests/support/TempDir.h"

using hostapp::FitsKeyword;
using px::String;
using px::TRVXInstance;
using trvx::test::ConsoleCapture;
using trvx::test::InProcessHost;
using trvx::test::TempDir;

namespace {

std::string Red(const std::string& text) { return "\x1b[31m" + text + "\x1b[39m"; }

// Splits on '\n' without a trailing empty entry, so "a\nb\n" gives {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets a fresh instance. reference and rawTarget are empty files whose absolute paths
// the headers name.
class GlobalExecution : public ::testing::Test {
 protected:
  void SetUp() override {
    InProcessHost::Bind();
    new px::TRVXModule;
    new px::TRVXProcess;
    instance = std::make_unique<TRVXInstance>(px::TheTRVXProcess);
    reference = tmp.Touch("ref/reference.xisf");
    rawTarget = tmp.Touch("raw/frame01.fit");
    tmp.MakeDir("lights");
  }
  void TearDown() override {
    // Teardown runs in the reverse of SetUp: the instance, made from TheTRVXProcess, is destroyed
    // before px::Module is deleted.
    instance.reset();
    delete px::Module;
  }

  // A complete, valid header for a grayscale non-reference frame.
  std::vector<FitsKeyword> Header() const {
    // Tests edit this list by index: 0 TRVISREF, 1 TRVREF0, 2 TRVTGT0, 4 TRVHIGHT, 8 TRVPSTFX, 9
    // TRVWSTR, so reordering it breaks them. With raw/frame01.fit and the postfixes _n and _w, the
    // generated output is frame01_n_w.xnml.
    return {
        {"TRVISREF", "'false'", ""},
        {"TRVREF0", "'" + reference + "'", ""},
        {"TRVTGT0", "'" + rawTarget + "'", ""},
        {"TRVWIDTH", "64", ""},
        {"TRVHIGHT", "48", ""},
        {"TRVRESIZ", "16", ""},
        {"TRVPLUS0", "0.25", ""},
        {"TRVS0", "4", ""},
        {"TRVPSTFX", "'_n'", ""},
        {"TRVWSTR", "'_w'", ""},
    };
  }
  static std::vector<FitsKeyword> Without(std::vector<FitsKeyword> header, const std::string& name) {
    // Takes a copy and removes every keyword with that name, so calls can be nested to drop
    // several keywords.
    std::erase_if(header, [&](const FitsKeyword& k) { return k.name == name; });
    return header;
  }

  // Writes lights/<name> as a w x h image whose samples are 0.001*i (+0.1*k).
  std::string WriteTarget(const std::string& name, const std::vector<FitsKeyword>& keywords, uint32_t w = 4,
                          uint32_t h = 3, hostapp::ColorSpace cs = hostapp::ColorSpace::Gray) {
    uint32_t channels = cs == hostapp::ColorSpace::RGB ? 3 : 1;
    std::vector<float> pixels(size_t(w) * h * channels);
    // The modulo restarts each channel plane and the division gives the channel offset. For
    // example, with w = 4 and h = 3, i = 13 is channel 1, sample 1, value 0.001 + 0.1 = 0.101.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0.001f * float(i % (w * h)) + 0.1f * float(i / (w * h));
    std::string path = tmp / ("lights/" + name);
    // Names may include a subdirectory, such as "TRVISREF/xnml_bad.xisf", so the parent directory
    // is created first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    hostapp::WriteXisf(path, w, h, channels, cs, pixels.data(), keywords);
    return path;
  }

  void SetTargets(const std::vector<std::pair<std::string, std::string>>& targets) {
    auto& items = instance->targetItems.Mutable();
    // Replaces the whole list. An empty output string asks the execution to generate the name.
    items.clear();
    for (const auto& [target, output] : targets)
      items.push_back({String::UTF8ToUTF16(target), String::UTF8ToUTF16(output)});
  }

  // Runs the execution; returns the console lines. Exceptions pass.
  std::vector<std::string> Run() {
    ConsoleCapture capture;
    bool result = false;
    try {
      result = instance->ExecuteGlobal();
    } catch (...) {
      // Lines are recorded before rethrowing, so a test that expects an exception can still check
      // lastLines.
      lastLines = Lines(capture.Text());
      throw;
    }
    // On a normal return, ExecuteGlobal must report success even when some targets ended with an
    // error line.
    EXPECT_TRUE(result);
    lastLines = Lines(capture.Text());
    return lastLines;
  }

  std::string Creating(const std::string& target) const { return "Creating xnml for " + target; }
  static std::string Writing(const std::string& output) {
    // Console tags are part of the captured text, so expected lines must carry them as written.
    return "<end><cbr>Writing output file: <raw>" + output + "</raw>";
  }

  TempDir tmp;
  std::string reference, rawTarget;
  std::unique_ptr<TRVXInstance> instance;
  std::vector<std::string> lastLines;
};

// With no targets, CanExecuteGlobal gives the reason, and ExecuteGlobal throws px::Error with the
// same text while printing nothing.
TEST_F(GlobalExecution, EmptyTargetListIsRefusedSilently) {
  String why;
  EXPECT_FALSE(instance->CanExecuteGlobal(why));
  EXPECT_EQ(why.ToStdUTF8(), "No target images have been defined.");
  ConsoleCapture capture;
  try {
    instance->ExecuteGlobal();
    FAIL() << "no exception";
  } catch (const px::Error& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(), "No target images have been defined.");
  }
  EXPECT_EQ(capture.Text(), "");
  // One target is enough, even one that does not exist: the check only needs a non-empty list.
  SetTargets({{"/x.xisf", ""}});
  EXPECT_TRUE(instance->CanExecuteGlobal(why));
}

TEST_F(GlobalExecution, EachMissingKeywordEndsOnlyItsTarget) {
  const struct {
    const char* removed;
    std::vector<std::string> lines;
  } cases[] = {
      {"TRVISREF", {Red("**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.")}},
      {"TRVREF0", {Red("**ERROR** TRVXnml failed to read TRVREFx from FITSHeader.")}},
      {"TRVTGT0", {Red("**ERROR** TRVXnml failed to read TRVTGTx from FITSHeader.")}},
      {"TRVWIDTH", {Red("**ERROR** TRVXnml failed to read TRVWIDTH from FITSHeader.")}},
      {"TRVHIGHT", {Red("**ERROR** TRVXnml failed to read TRVHIGHT from FITSHeader.")}},
      {"TRVRESIZ", {Red("**ERROR** TRVXnml failed to read TRVRESIZ from FITSHeader.")}},
      {"TRVPLUS0", {Red("**ERROR** TRVXnml failed to read TRVPLUSx from FITSHeader.")}},
      {"TRVS0", {Red("**ERROR** TRVXnml failed to read TRVSx from FITSHeader.")}},
      {"TRVPSTFX", {Red("**ERROR** TRVXnml failed to read TRVPSTFX from FITSHeader.")}},
      {"TRVWSTR", {Red("**ERROR** TRVXnml failed to read TRVWSTR from FITSHeader.")}},
  };
  // Removing any one keyword ends only that target with one red line; the next target is still
  // converted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    // A directory per case: a file reserved by the bad target would push the
    // good one's name to _1.
    std::string dir = c.removed;
    std::string bad = WriteTarget(dir + "/xnml_bad.xisf", Without(Header(), c.removed));
    std::string good = WriteTarget(dir + "/xnml_good.xisf", Header());
    SetTargets({{bad, ""}, {good, ""}});
    std::vector<std::string> expected{Creating(bad)};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back(Creating(good));
    // Without an output directory, the output goes next to its input, into lights/<dir>.
    expected.push_back(Writing(tmp / ("lights/" + dir + "/frame01_n_w.xnml")));
    EXPECT_EQ(Run(), expected);
    EXPECT_TRUE(std::filesystem::exists(tmp / ("lights/" + dir + "/frame01_n_w.xnml")));
    // No _1 name proves the failed target reserved no name ahead of the good one.
    EXPECT_FALSE(std::filesystem::exists(tmp / ("lights/" + dir + "/frame01_n_w_1.xnml")));
  }
}

// Each missing file gives two red lines, the message and then the path, and the execution goes on
// with the next target.
TEST_F(GlobalExecution, MissingFilesNamedInTheHeader) {
  auto header = Header();
  header[1].value = "'" + (tmp / "ref/missing.xisf") + "'";
  header[2].value = "'bogus'";  // never reached: the target name is not read after a missing reference
  std::string noRef = WriteTarget("xnml_a.xisf", header);
  header = Header();
  header[2].value = "'" + (tmp / "raw/missing.fit") + "'";
  std::string noTgt = WriteTarget("xnml_b.xisf", header);
  header = Header();
  // A directory where a file is expected is reported the same way as a missing file.
  header[1].value = "'" + (tmp / "ref") + "'";  // a directory is not a file
  std::string dirRef = WriteTarget("xnml_c.xisf", header);
  SetTargets({{noRef, ""}, {noTgt, ""}, {dirRef, ""}});
  EXPECT_EQ(Run(), (std::vector<std::string>{
                       Creating(noRef),
                       Red("**ERROR** TRVXnml cannot find reference file:"),
                       Red(tmp / "ref/missing.xisf"),
                       Creating(noTgt),
                       Red("**ERROR** TRVXnml cannot find target file:"),
                       Red(tmp / "raw/missing.fit"),
                       Creating(dirRef),
                       Red("**ERROR** TRVXnml cannot find reference file:"),
                       Red(tmp / "ref"),
                   }));
  // None of the three targets writes an output.
  EXPECT_FALSE(std::filesystem::exists(tmp / "lights/frame01_n_w.xnml"));
}

// Unlike a missing file, a blank name throws px::File::Error and ends the whole execution.
// lastLines comes from the catch in Run.
TEST_F(GlobalExecution, BlankFileNameInTheHeaderEndsTheExecution) {
  auto header = Header();
  header[1].value = "'\xAC\xAC'";  // two encoded spaces: a name made of blanks only
  std::string target = WriteTarget("xnml_a.xisf", header);
  SetTargets({{target, ""}});
  try {
    Run();
    FAIL() << "no exception";
  } catch (const px::File::Error& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(), "Invalid or empty file name");
  }
  EXPECT_EQ(lastLines, (std::vector<std::string>{Creating(target)}));
}

// An RGB target with three scales but only TRVPLUS0 is rejected as a missing TRVPLUSx, per target,
// and the good target still follows.
TEST_F(GlobalExecution, BiasShorterThanScaleIsRejectedPerTarget) {
  auto header = Header();
  header.push_back({"TRVS1", "2", ""});
  header.push_back({"TRVS2", "2", ""});
  std::string rgb = WriteTarget("xnml_rgb.xisf", header, 4, 3, hostapp::ColorSpace::RGB);
  std::string good = WriteTarget("xnml_good.xisf", Header());
  SetTargets({{rgb, ""}, {good, ""}});
  EXPECT_EQ(Run(), (std::vector<std::string>{
                       Creating(rgb),
                       Red("**ERROR** TRVXnml failed to read TRVPLUSx from FITSHeader."),
                       Creating(good),
                       Writing(tmp / "lights/frame01_n_w.xnml"),
                   }));
}

TEST_F(GlobalExecution, ExplicitOutputPathNeedsNoPostfixesAndOverwrites) {
  // The file already exists, holding "old content".
  std::string explicitPath = tmp.Touch("chosen/out.xnml", "old content");
  std::string target =
      WriteTarget("xnml_a.xisf", Without(Without(Header(), "TRVPSTFX"), "TRVWSTR"));
  SetTargets({{target, explicitPath}});
  EXPECT_EQ(Run(), (std::vector<std::string>{Creating(target), Writing(explicitPath)}));
  hostapp::XnmlDocument doc = hostapp::ReadXnmlFile(explicitPath);
  // 4 is WriteTarget's default width, so the document was rewritten from this target.
  EXPECT_EQ(doc.scale.width, 4u);
  EXPECT_FALSE(std::filesystem::exists(tmp / "chosen/out_1.xnml"));
}

// With useWeightPostfix off, the name drops _w (frame01_n.xnml), yet a header without TRVWSTR is
// still rejected.
TEST_F(GlobalExecution, WeightPostfixRequiredEvenWhenUnused) {
  instance->useWeightPostfix = 0;
  std::string noWeight = WriteTarget("xnml_a.xisf", Without(Header(), "TRVWSTR"));
  std::string good = WriteTarget("xnml_b.xisf", Header());
  SetTargets({{noWeight, ""}, {good, ""}});
  EXPECT_EQ(Run(), (std::vector<std::string>{
                       Creating(noWeight),
                       Red("**ERROR** TRVXnml failed to read TRVWSTR from FITSHeader."),
                       Creating(good),
                       Writing(tmp / "lights/frame01_n.xnml"),
                   }));
}

TEST_F(GlobalExecution, OutputDirectoryAndUniqueNames) {
  std::string a = WriteTarget("xnml_a.xisf", Header());
  // Both targets name raw/frame01.fit, so the second output gets _1 rather than replacing the
  // first.
  std::string b = WriteTarget("xnml_b.xisf", Header());  // names the same raw frame
  instance->outputDirectory = String::UTF8ToUTF16(tmp.MakeDir("out") + "/");
  SetTargets({{a, ""}, {b, ""}});
  EXPECT_EQ(Run(), (std::vector<std::string>{Creating(a), Writing(tmp / "out/frame01_n_w.xnml"), Creating(b),
                                             Writing(tmp / "out/frame01_n_w_1.xnml")}));
  // With overwriting on, a second run replaces the first file.
  instance->overwriteExistingFiles = 1;
  SetTargets({{a, ""}});
  EXPECT_EQ(Run(), (std::vector<std::string>{Creating(a), Writing(tmp / "out/frame01_n_w.xnml")}));
  // No _2 name shows the existing file was replaced instead of a new name being picked.
  EXPECT_FALSE(std::filesystem::exists(tmp / "out/frame01_n_w_2.xnml"));
}

// An empty .tiff has no image format, which throws and ends the run: the later target is never
// reached.
TEST_F(GlobalExecution, UnknownExtensionStopsTheExecution) {
  std::string good = WriteTarget("xnml_good.xisf", Header());
  std::string other = tmp.Touch("lights/xnml_b.tiff");
  std::string later = WriteTarget("xnml_later.xisf", Header());
  SetTargets({{good, ""}, {other, ""}, {later, ""}});
  try {
    Run();
    FAIL() << "no exception";
  } catch (const px::Error& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(),
              "FileFormat: No installed image file format was found for the specified file extension '.tiff' "
              "and access conditions");
  }
  EXPECT_EQ(lastLines, (std::vector<std::string>{Creating(good), Writing(tmp / "lights/frame01_n_w.xnml"),
                                                 Creating(other)}));
  EXPECT_TRUE(std::filesystem::exists(tmp / "lights/frame01_n_w.xnml"));
  // The later target would have written frame01_n_w_1.xnml; its absence proves it never ran.
  EXPECT_FALSE(std::filesystem::exists(tmp / "lights/frame01_n_w_1.xnml"));

  // A name without an extension fails with a different FileFormat message.
  SetTargets({{tmp / "lights/noextension", ""}});
  try {
    Run();
    FAIL() << "no exception";
  } catch (const px::Error& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(), "FileFormat: Empty format name, file extension or MIME type specified");
  }
}

TEST_F(GlobalExecution, UnopenableTargetThrowsCaughtException) {
  std::string broken = tmp.Touch("lights/xnml_broken.xisf", "not an XISF file");
  std::string later = WriteTarget("xnml_later.xisf", Header());
  SetTargets({{broken, ""}, {later, ""}});
  EXPECT_THROW(Run(), px::CaughtException);
  // The host reports why it could not open the file; the driver adds nothing
  // and does not go on with the next target.
  ASSERT_FALSE(lastLines.empty());
  EXPECT_EQ(lastLines[0], Creating(broken));
  // Any lines after the first come from the host, never from a following target.
  for (size_t i = 1; i < lastLines.size(); ++i) {
    EXPECT_FALSE(lastLines[i].starts_with("Creating xnml for ")) << lastLines[i];
    EXPECT_EQ(lastLines[i].find("Writing output file"), std::string::npos) << lastLines[i];
  }
  EXPECT_FALSE(std::filesystem::exists(tmp / "lights/frame01_n_w.xnml"));
}

// Three biases but one scale for RGB is a data-set error, not a missing keyword, so it throws and
// ends the execution. Compare bias shorter than scale above.
TEST_F(GlobalExecution, DataSetRejectionEndsTheExecution) {
  // One scale value for an RGB image.
  auto header = Header();
  header.push_back({"TRVPLUS1", "0", ""});
  header.push_back({"TRVPLUS2", "0", ""});
  std::string rgb = WriteTarget("xnml_rgb.xisf", header, 4, 3, hostapp::ColorSpace::RGB);
  SetTargets({{rgb, ""}});
  try {
    Run();
    FAIL() << "no exception";
  } catch (const px::Error& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(), "LocalNormalizationData::SetRelativeScaleFactors(): Incompatible vector lengths.");
  }
  EXPECT_FALSE(std::filesystem::exists(tmp / "lights/frame01_n_w.xnml"));
}

TEST_F(GlobalExecution, RGBTargetRoundTrip) {
  auto header = Header();
  header[0].value = "'false'";
  header.push_back({"TRVPLUS1", "0.5", ""});
  header.push_back({"TRVPLUS2", "-1.25", ""});
  header.push_back({"TRVS1", "2", ""});
  // A quoted, string-valued scale is accepted as a number too.
  header.push_back({"TRVS2", "'0.5'", ""});
  const uint32_t W = 7, H = 5;
  std::string target = WriteTarget("xnml_rgb.xisf", header, W, H, hostapp::ColorSpace::RGB);
  SetTargets({{target, ""}});
  Run();
  hostapp::XnmlDocument doc = hostapp::ReadXnmlFile(tmp / "lights/frame01_n_w.xnml");
  EXPECT_EQ(doc.referenceImage, reference);
  EXPECT_EQ(doc.targetImage, rawTarget);
  EXPECT_EQ(doc.referenceWidth, 64);
  EXPECT_EQ(doc.referenceHeight, 48);
  EXPECT_EQ(doc.normalizationScale, 16);
  EXPECT_TRUE(doc.bias.empty());
  // For example, relative factors are 1/scale: 0.25, 0.5, 2. The offset for channel 2 at i = 0 is
  // -1.25 - 0.2 = -1.45.
  const double bias[] = {0.25, 0.5, -1.25}, scale[] = {4, 2, 0.5};
  ASSERT_EQ(doc.relativeScaleFactors.size(), 3u);
  ASSERT_EQ(doc.scale.channels.size(), 3u);
  ASSERT_EQ(doc.zeroOffset.channels.size(), 3u);
  EXPECT_EQ(doc.scale.width, W);
  EXPECT_EQ(doc.scale.height, H);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(doc.relativeScaleFactors[k], 1.0 / scale[k]);
    for (uint32_t i = 0; i < W * H; ++i) {
      float input = 0.001f * float(i) + 0.1f * float(k);
      // Compared as float(double), the same rounding path the expected value takes, so exact
      // equality holds.
      EXPECT_EQ(doc.scale.channels[k][i], float(1.0 / scale[k]));
      EXPECT_EQ(doc.zeroOffset.channels[k][i], float(bias[k] - double(input)));
    }
  }
}

TEST_F(GlobalExecution, ReferenceFrameKeepsItsSurface) {
  auto header = Header();
  header[0].value = "'true'";
  std::string target = WriteTarget("xnml_ref.xisf", Without(header, "TRVPLUS0"));
  SetTargets({{target, ""}});
  // The bias is still a required keyword, even for the reference frame.
  EXPECT_EQ(Run(), (std::vector<std::string>{Creating(target),
                                             Red("**ERROR** TRVXnml failed to read TRVPLUSx from FITSHeader.")}));
  target = WriteTarget("xnml_ref2.xisf", header);
  SetTargets({{target, ""}});
  Run();
  hostapp::XnmlDocument doc = hostapp::ReadXnmlFile(tmp / "lights/frame01_n_w.xnml");
  ASSERT_EQ(doc.zeroOffset.channels.size(), 1u);
  // 12 is the 4 x 3 default size. The reference keeps scale 1 and its own samples as the offset,
  // while its relative factor is still 1/4 = 0.25.
  for (uint32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(doc.scale.channels[0][i], 1.0f);
    EXPECT_EQ(doc.zeroOffset.channels[0][i], 0.001f * float(i));
  }
  EXPECT_EQ(doc.relativeScaleFactors, std::vector<double>{0.25});
}

TEST_F(GlobalExecution, ConsoleIsShownForEachTarget) {
  // Both targets fail with an error, so ShowCount 2 means the console is shown once per target,
  // errors included.
  std::string a = WriteTarget("xnml_a.xisf", Without(Header(), "TRVISREF"));
  std::string b = WriteTarget("xnml_b.xisf", Without(Header(), "TRVISREF"));
  SetTargets({{a, ""}, {b, ""}});
  ConsoleCapture capture;
  EXPECT_TRUE(instance->ExecuteGlobal());
  EXPECT_EQ(capture.ShowCount(), 2);
}

// An exception after the output name was reserved (here the data set
// refuses to serialise a zero reference height) leaves no empty file behind;
// with overwriting, the file that was to be replaced stays as it was.
TEST_F(GlobalExecution, FailureAfterTheNameWasReservedLeavesNoFile) {
  auto header = Header();
  // The height of zero passes header reading but makes serialising fail after the Writing line.
  header[4].value = "0";  // TRVHIGHT
  std::string target = WriteTarget("xnml_a.xisf", header);
  SetTargets({{target, ""}});
  for (bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite ? "overwrite" : "new name");
    instance->overwriteExistingFiles = overwrite ? 1 : 0;
    // The overwrite pass starts with an existing file, "old", that must survive the failure.
    if (overwrite) tmp.Touch("lights/frame01_n_w.xnml", "old");
    EXPECT_THROW(Run(), px::Error);
    EXPECT_EQ(lastLines, (std::vector<std::string>{Creating(target),
                                                   Writing(tmp / "lights/frame01_n_w.xnml")}));
    if (overwrite) {
      EXPECT_EQ(trvx::test::ReadFileBytes(tmp / "lights/frame01_n_w.xnml"), "old");
    } else {
      EXPECT_FALSE(std::filesystem::exists(tmp / "lights/frame01_n_w.xnml"));
    }
    // No _1 in either pass: the failed write picked no other name.
    EXPECT_FALSE(std::filesystem::exists(tmp / "lights/frame01_n_w_1.xnml"));
  }
}

// An output path naming one of the target's own inputs (the target itself,
// its reference frame or its raw frame, by any name) is refused with one
// line; the input stays and the next target is converted.
TEST_F(GlobalExecution, OutputThatIsAnInputIsRefused) {
  std::string target = WriteTarget("xnml_a.xisf", Header());
  std::string good = WriteTarget("xnml_good.xisf", Header());
  std::filesystem::create_symlink(target, tmp / "lights/link.xisf");
  std::filesystem::create_hard_link(reference, tmp / "ref/hard.xisf");
  const std::string targetBytes = trvx::test::ReadFileBytes(target);
  // Target, reference and raw frame, each named directly, through a symlink, through a hard link,
  // or with "..": identity must be judged by the file itself, not its spelling.
  const std::vector<std::string> outputs = {target,
                                            reference,
                                            rawTarget,
                                            tmp / "lights/link.xisf",
                                            tmp / "ref/hard.xisf",
                                            tmp / "lights/../lights/xnml_a.xisf"};
  for (const std::string& output : outputs) {
    SCOPED_TRACE(output);
    // Removing the good target's output from the previous round lets it take the plain name again
    // instead of _1.
    std::filesystem::remove(tmp / "lights/frame01_n_w.xnml");
    SetTargets({{target, output}, {good, ""}});
    EXPECT_EQ(Run(),
              (std::vector<std::string>{
                  Creating(target),
                  Red("**ERROR** TRVXnml output file would replace an input file: " + output),
                  Creating(good),
                  Writing(tmp / "lights/frame01_n_w.xnml"),
              }));
    EXPECT_EQ(trvx::test::ReadFileBytes(target), targetBytes);
    // Touch made the reference and raw frame empty, so any write into them would change their
    // size.
    EXPECT_EQ(std::filesystem::file_size(reference), 0u);
    EXPECT_EQ(std::filesystem::file_size(rawTarget), 0u);
  }
  // A generated name that would overwrite the raw frame named in the header.
  std::string rawXnml = tmp.Touch("raw/frame02.xnml", "raw bytes");
  auto header = Header();
  header[2].value = "'" + rawXnml + "'";
  // With empty postfixes, the raw frame raw/frame02.xnml yields the generated name
  // raw/frame02.xnml in the raw output directory, which is the input itself.
  header[8].value = "''";
  header[9].value = "''";
  std::string clash = WriteTarget("xnml_clash.xisf", header);
  instance->overwriteExistingFiles = 1;
  instance->outputDirectory = String::UTF8ToUTF16(tmp / "raw");
  SetTargets({{clash, ""}});
  EXPECT_EQ(Run(), (std::vector<std::string>{
                       Creating(clash),
                       Red("**ERROR** TRVXnml output file would replace an input file: " + rawXnml),
                   }));
  EXPECT_EQ(trvx::test::ReadFileBytes(rawXnml), "raw bytes");
}

// Header postfixes never act as path components: a name part holding "/"
// (or another refused character) ends its target with one line naming the
// keyword, nothing is written anywhere, and the next target follows.
TEST_F(GlobalExecution, PostfixesCannotLeaveTheOutputDirectory) {
  tmp.MakeDir("out/frame01");  // lets "frame01/../.." resolve on the system
  instance->outputDirectory = String::UTF8ToUTF16(tmp / "out");
  // Overwriting lets the good target take the same name every round; otherwise later rounds would
  // write frame01_n_w_1 and more.
  instance->overwriteExistingFiles = 1;
  const struct {
    int index;  // into Header()
    const char* value;
    const char* keyword;
  } cases[] = {
      {8, "'/../../escaped'", "TRVPSTFX"},
      {9, "'/../../escaped'", "TRVWSTR"},
      {8, "'\\..\\..\\escaped'", "TRVPSTFX"},
      {9, "'_w\tx'", "TRVWSTR"},
  };
  std::string good = WriteTarget("xnml_good.xisf", Header());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto header = Header();
    header[c.index].value = c.value;
    std::string bad = WriteTarget("xnml_bad.xisf", header);
    SetTargets({{bad, ""}, {good, ""}});
    EXPECT_EQ(Run(), (std::vector<std::string>{
                         Creating(bad),
                         Red(std::string("**ERROR** TRVXnml invalid file name character in ") +
                             c.keyword + " from FITSHeader."),
                         Creating(good),
                         Writing(tmp / "out/frame01_n_w.xnml"),
                     }));
    // Walks the whole temp tree, so a file escaping to any level would be found.
    for (auto& e : std::filesystem::recursive_directory_iterator(tmp.Path()))
      EXPECT_EQ(e.path().filename().string().find("escaped"), std::string::npos) << e.path();
  }
}

// A conversion whose output write fails at any step loses nothing: an output
// being replaced keeps its bytes, a new name leaves no empty file, no
// temporary file stays, and earlier targets keep their outputs.
TEST_F(GlobalExecution, WriteFailingAtAnyStepLosesNothing) {
  using px::FileFaults;
  using px::FileWriteStep;
  const struct {
    FileWriteStep step;
    const char* name;
  } steps[] = {{FileWriteStep::Reserve, "reserve"}, {FileWriteStep::Create, "create"},
               {FileWriteStep::Write, "write"},     {FileWriteStep::Sync, "sync"},
               {FileWriteStep::Rename, "rename"}};
  std::string first = WriteTarget("xnml_first.xisf", Header());
  auto header = Header();
  // A second raw frame gives the second target its own name, frame02_n_w.xnml.
  header[2].value = "'" + tmp.Touch("raw/frame02.fit") + "'";
  std::string second = WriteTarget("xnml_second.xisf", header);
  for (bool overwrite : {false, true}) {
    for (const auto& s : steps) {
      if (overwrite && s.step == FileWriteStep::Reserve) continue;  // nothing is reserved
      SCOPED_TRACE(std::string(s.name) + (overwrite ? ", overwrite" : ", new names"));
      // A separate directory per step and mode, so leftovers from one round cannot mask another.
      std::string out = tmp.MakeDir(std::string("out-") + s.name + (overwrite ? "-o" : ""));
      if (overwrite) {
        // Touch takes a path relative to tmp, so the prefix and its slash are stripped. For
        // example, "<tmp>/out-write-o" becomes "out-write-o".
        tmp.Touch(out.substr(tmp.Path().size() + 1) + "/frame01_n_w.xnml", "old first");
        tmp.Touch(out.substr(tmp.Path().size() + 1) + "/frame02_n_w.xnml", "old second");
      }
      instance->outputDirectory = String::UTF8ToUTF16(out);
      instance->overwriteExistingFiles = overwrite ? 1 : 0;
      SetTargets({{first, ""}, {second, ""}});
      // The first target's step goes through; the second target's fails.
      FileFaults::Arm(s.step, EIO, 1);
      try {
        Run();
        ADD_FAILURE() << "no exception";
      } catch (const px::File::Error& e) {
        // The error must carry the system's text for EIO, the injected code.
        EXPECT_NE(e.Message().ToStdUTF8().find(std::strerror(EIO)), std::string::npos)
            << e.Message().ToStdUTF8();
      }
      // Disarmed whether or not Run threw, so later rounds and the checks below run without
      // faults.
      FileFaults::Disarm();
      std::vector<std::string> names;
      for (auto& e : std::filesystem::directory_iterator(out))
        names.push_back(e.path().filename().string());
      std::sort(names.begin(), names.end());
      // When overwriting, both names remain: frame02 keeps its old bytes, and frame01 holds the
      // new output.
      if (overwrite) {
        EXPECT_EQ(names, (std::vector<std::string>{"frame01_n_w.xnml", "frame02_n_w.xnml"}));
        EXPECT_EQ(trvx::test::ReadFileBytes(out + "/frame02_n_w.xnml"), "old second");
      } else {
        // With new names, only the first target's output exists: no second file and no temporary.
        EXPECT_EQ(names, std::vector<std::string>{"frame01_n_w.xnml"});
      }
      // The first target's output must be a complete XNML document in every round.
      EXPECT_NO_THROW(hostapp::ReadXnmlFile(out + "/frame01_n_w.xnml"));
    }
  }
}

}  // namespace
