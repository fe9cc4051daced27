// Runs the real trvxnml executable, which loads the real module library.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/xisf/XisfWriter.h"
#include "hostapp/xnml/XnmlReader.h"
#include "tests/support/hostapp/TargetFixtures.h"
#include "tests/support/hostapp/TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;

using trvx::test::Cli;
using trvx::test::Outcome;
using trvx::test::Trvxnml;

// sample writes the demo targets into dir_/demo, and every later step reads them from there.
TEST_F(Cli, SampleConvertInspectRoundTrip) {
  Outcome sample = Trvxnml("sample '" + (dir_ / "demo").string() + "'", dir_);
  ASSERT_EQ(sample.status, 0) << sample.err;
  EXPECT_NE(sample.out.find("xnml_frame02.xisf"), std::string::npos) << sample.out;

  // The *.xisf pattern is left outside the quotes so that it gets expanded into every sampled
  // target.
  Outcome convert = Trvxnml("convert --output-dir '" + (dir_ / "out").string() + "' '" +
                            (dir_ / "demo").string() + "'/xnml_*.xisf",
                        dir_);
  ASSERT_EQ(convert.status, 0) << convert.out << convert.err;
  EXPECT_NE(convert.out.find("Creating xnml for "), std::string::npos) << convert.out;
  EXPECT_NE(convert.out.find("Writing output file: "), std::string::npos) << convert.out;

  int files = 0;
  for (auto& entry : fs::directory_iterator(dir_ / "out")) {
    ++files;
    Outcome inspect = Trvxnml("inspect '" + entry.path().string() + "'", dir_);
    EXPECT_EQ(inspect.status, 0) << inspect.err;
    EXPECT_NE(inspect.out.find("relative scale factor"), std::string::npos) << inspect.out;
  }
  // One XNML file is expected for each of the three sampled xnml_ targets.
  EXPECT_EQ(files, 3);
}

TEST_F(Cli, RelativeTargetsAreMadeAbsoluteAndConsoleLogIsRaw) {
  ASSERT_EQ(Trvxnml("sample '" + (dir_ / "demo").string() + "'", dir_).status, 0);
  std::string log = (dir_ / "console.log").string();
  // trvxnml inherits the working directory, so a relative target resolves against dir_.
  fs::path cwd = fs::current_path();
  // The working directory is changed only for this run and is restored before the ASSERT, so a
  // failure cannot leave the test process in dir_.
  fs::current_path(dir_);
  Outcome r = Trvxnml("convert --console-log '" + log + "' --output-dir out demo/xnml_frame02.xisf", dir_);
  fs::current_path(cwd);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  // The log names the target by its absolute path, although the command line gave it relative to
  // dir_.
  EXPECT_NE(text.str().find("Creating xnml for " + (dir_ / "demo" / "xnml_frame02.xisf").string() + "\n"),
            std::string::npos)
      << text.str();
  // The console log keeps the console's raw tags, such as <end><cbr>, instead of removing them.
  EXPECT_NE(text.str().find("<end><cbr>Writing output file: <raw>"), std::string::npos) << text.str();
}

TEST_F(Cli, ExitStatusesAndMessages) {
  // Only the opening element is written, so the file is a truncated XNML document.
  std::ofstream(dir_ / "bad.xnml") << "<xnml version=\"1.0\">";
  // Half of the module library: the dynamic loader would die of SIGBUS on it.
  std::ifstream library(TRVX_TEST_MODULE_PATH, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(library)),
                          std::istreambuf_iterator<char>());
  std::ofstream(dir_ / "half.so", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // The library as built for another machine: e_machine says AArch64 (183).
  std::string arm64 = bytes;
  // e_machine is the 16-bit little-endian field at offset 18 of the ELF header; writing 183 then 0
  // sets it while leaving the rest of the library intact.
  arm64[18] = char(183), arm64[19] = 0;
  std::ofstream(dir_ / "arm64.so", std::ios::binary) << arm64;
  // Status 2 marks usage and loading errors, found before any work; status 1 marks a run that
  // started and failed.
  struct Case {
    std::string args;
    int status;
    std::string stderrPart;
  } cases[] = {
      {"", 2, "a command is required"},
      {"frobnicate", 2, "unknown command"},
      {"sample", 2, "DIR is required"},
      {"inspect --json", 2, "FILE is required"},
      {"convert --no-such-option x", 2, "--no-such-option"},
      {"convert", 1, "No target images have been defined."},
      {"convert --module '" + (dir_ / "missing.so").string() + "'", 2, "missing.so"},
      {"describe --module '" + (dir_ / "half.so").string() + "'", 2,
       "half.so: the file is incomplete"},
      {"describe --module '" + (dir_ / "arm64.so").string() + "'", 2,
       "arm64.so: the library is for another machine (AArch64)"},
      {"convert --instance '" + (dir_ / "none.json").string() + "'", 2, "none.json"},
      {"inspect '" + (dir_ / "bad.xnml").string() + "'", 1, "bad.xnml: damaged XNML file"},
  };
  for (const Case& c : cases) {
    Outcome r = Trvxnml(c.args, dir_);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.stderrPart), std::string::npos) << c.args << "\n" << r.err;
    // One line, in the program's name.
    EXPECT_EQ(r.err.rfind("trvxnml: ", 0), 0u) << c.args << "\n" << r.err;
    // The first line feed must also be the last byte, so stderr holds exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << "\n" << r.err;
    if (c.status == 2) {
      // A usage or loading error must not write anything to stdout.
      EXPECT_EQ(r.out, "") << c.args;
    }
  }
}

// The module calls a run whose targets were skipped a success; the command
// says how many of them produced a file, last on stderr, and exits 3. A run
// the module ends with an error (a damage found only in the pixels) exits 1
// and says the same; a complete run says nothing in a pipe.
TEST_F(Cli, ExitStatusThreeWhenATargetProducesNoFile) {
  ASSERT_EQ(Trvxnml("sample '" + (dir_ / "demo").string() + "'", dir_).status, 0);
  const float pixel = 0.5f;
  // A 1x1 gray image with no keywords, which the module skips because it lacks TRVISREF.
  hostapp::WriteXisf((dir_ / "xnml_no_keywords.xisf").string(), 1, 1, 1, hostapp::ColorSpace::Gray,
                     &pixel, {});
  trvx::test::WriteTargetWithDamagedPixels((dir_ / "demo/xnml_frame02.xisf").string(),
                                           (dir_ / "xnml_damaged.xisf").string());
  const std::string good = "'" + (dir_ / "demo/xnml_frame02.xisf").string() + "'";
  const std::string other = "'" + (dir_ / "demo/xnml_ref_frame.xisf").string() + "'";
  const std::string skipped = "'" + (dir_ / "xnml_no_keywords.xisf").string() + "'";
  // Left unquoted because it is also used inside the expected error text; it is quoted where it
  // goes on the command line.
  const std::string damaged = (dir_ / "xnml_damaged.xisf").string();
  const std::string noFlag =
      "**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.\ntrvxnml: " +
      (dir_ / "xnml_no_keywords.xisf").string() +
      ": not a TRV normalisation image: it has no TRVISREF keyword\n";
  // Status 3 means some targets were skipped; 1 means the module ended with an error; 0 means
  // every target produced a file, and then stderr is empty.
  const struct {
    std::string targets;
    int status;
    std::string err;
  } cases[] = {
      {good + " " + skipped + " " + other, 3, noFlag + "trvxnml: 2 of 3 targets converted\n"},
      {skipped, 3, noFlag + "trvxnml: 0 of 1 targets converted\n"},
      {good + " '" + damaged + "' " + other, 1,
       "*** Error: " + damaged + ": zlib data is corrupt (incorrect data check)\n"
       "*** Error: LocalNormalizationData::SetRelativeScaleFactors(): No zero offset coefficient "
       "matrix has been defined.\n"
       "trvxnml: 1 of 3 targets converted\n"},
      {good + " " + other, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targets);
    // Each case starts without an output directory, so files from an earlier case cannot change
    // its outcome.
    fs::remove_all(dir_ / "out");
    Outcome r =
        Trvxnml("convert --output-dir '" + (dir_ / "out").string() + "' " + c.targets, dir_);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(r.err, c.err);
  }
}

// --help goes to stdout and succeeds, for the program and each command;
// --version names the project version and the loaded module's version.
TEST_F(Cli, HelpAndVersion) {
  // Each command ends in a space, so "Usage: trvxnml " + command matches the program's own usage
  // line when the command is empty.
  for (const std::string command : {"", "sample ", "convert ", "inspect ", "describe "}) {
    Outcome r = Trvxnml(command + "--help", dir_);
    EXPECT_EQ(r.status, 0) << command << r.err;
    EXPECT_EQ(r.err, "") << command;
    EXPECT_NE(r.out.find("Usage: trvxnml " + command), std::string::npos) << r.out;
  }
  for (const char* flag : {"--version", "-V"}) {
    Outcome v = Trvxnml(flag, dir_);
    EXPECT_EQ(v.status, 0) << v.err;
    // The same project version is expected twice, once for the program and once for the loaded
    // module.
    EXPECT_EQ(v.out, std::string("trvxnml ") + TRVX_TEST_PROJECT_VERSION + " (module TRVXnml " +
                         TRVX_TEST_PROJECT_VERSION + ")\n");
  }
}

TEST_F(Cli, InstanceFileRowsComeFirstAndFlagsOverride) {
  ASSERT_EQ(Trvxnml("sample '" + (dir_ / "demo").string() + "'", dir_).status, 0);
  std::string explicitOut = (dir_ / "explicit.xnml").string();
  // The row pairs a target with an explicit output path, while outputDirectory and
  // useWeightPostfix are set so that the flags can be seen overriding them.
  std::ofstream(dir_ / "instance.json")
      << "{\"targetItems\": [[\"" << (dir_ / "demo" / "xnml_frame02.xisf").string() << "\", \"" << explicitOut
      << "\"]], \"outputDirectory\": \"" << (dir_ / "elsewhere").string()
      << "\", \"overwriteExistingFiles\": false, \"useWeightPostfix\": true}";
  Outcome r = Trvxnml("convert --instance '" + (dir_ / "instance.json").string() + "' --output-dir '" +
                      (dir_ / "out").string() + "' --no-weight-postfix '" +
                      (dir_ / "demo" / "xnml_frame03_rgb.xisf").string() + "'",
                  dir_);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The row's explicit output path is kept even though --output-dir is given.
  EXPECT_TRUE(fs::exists(explicitOut));
  // --output-dir replaces the instance's outputDirectory, so that directory is never created.
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
  bool found = false;
  for (auto& entry : fs::directory_iterator(dir_ / "out")) {
    std::string name = entry.path().filename().string();
    // --no-weight-postfix overrides useWeightPostfix: true, so no output name carries the _w
    // postfix.
    EXPECT_EQ(name.find("_w"), std::string::npos) << name;
    found = true;
  }
  EXPECT_TRUE(found);
}

// Texts of an XNML file reach the terminal with their control characters
// escaped, the C1 ones (U+009B opens a terminal control sequence) as the C0
// ones, in the text report and in the JSON line, which still reads back as
// the file's text.
TEST_F(Cli, InspectEscapesControlCharactersOfTheFile) {
  ASSERT_EQ(Trvxnml("sample '" + (dir_ / "demo").string() + "'", dir_).status, 0);
  ASSERT_EQ(Trvxnml("convert --output-dir '" + (dir_ / "out").string() + "' '" +
                        (dir_ / "demo/xnml_frame02.xisf").string() + "'",
                    dir_)
                .status,
            0);
  std::ifstream in(dir_ / "out/frame02_n_w.xnml", std::ios::binary);
  std::string xnml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string tag = "<ReferenceImage>";
  ASSERT_NE(xnml.find(tag), std::string::npos);
  // Character references put U+009B, U+0085, DEL and a tab at the start of the reference image
  // text.
  xnml.insert(xnml.find(tag) + tag.size(), "&#x9B;2J&#x85;&#x7F;&#x9;");
  const fs::path odd = dir_ / "odd.xnml";
  std::ofstream(odd, std::ios::binary) << xnml;
  const std::string reference = hostapp::ReadXnmlFile(odd.string()).referenceImage;
  // The reader returns them as UTF-8, with each C1 character taking two bytes that start with
  // 0xC2.
  ASSERT_EQ(reference.rfind("\xc2\x9b" "2J\xc2\x85\x7f\t", 0), 0u);

  auto hasRawControl = [](const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
      // C0 bytes other than the line feed, DEL, and the UTF-8 form of any C1 character (0xC2
      // followed by 0x80..0x9F) all count as raw control.
      if ((b < 0x20 && b != '\n') || b == 0x7F || (b == 0xC2 && next >= 0x80 && next <= 0x9F))
        return true;
    }
    return false;
  };
  const Outcome text = Trvxnml("inspect '" + odd.string() + "'", dir_);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_FALSE(hasRawControl(text.out)) << text.out;
  EXPECT_NE(text.out.find("  reference  \\u009b2J\\u0085\\u007f\\u0009/"), std::string::npos)
      << text.out;
  const Outcome json = Trvxnml("inspect --json '" + odd.string() + "'", dir_);
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_FALSE(hasRawControl(json.out)) << json.out;
  EXPECT_NE(json.out.find("\"referenceImage\":\"\\u009b2J\\u0085\\u007f\\t/"), std::string::npos)
      << json.out;
  // Parsing the JSON line must give back exactly the text the reader found in the file.
  EXPECT_EQ(nlohmann::json::parse(json.out)["referenceImage"], reference);
}

// inspect --json: one object per file and line, the damaged file included,
// with the values the XNML reader finds.
TEST_F(Cli, InspectJsonPrintsOneObjectPerFile) {
  ASSERT_EQ(Trvxnml("sample '" + (dir_ / "demo").string() + "'", dir_).status, 0);
  const fs::path out = dir_ / "out";
  // The pattern xnml_frame0* matches two sampled targets, so two files are expected.
  ASSERT_EQ(Trvxnml("convert --output-dir='" + out.string() + "' '" + (dir_ / "demo").string() +
                        "'/xnml_frame0*.xisf",
                    dir_)
                .status,
            0);
  std::ofstream(dir_ / "bad.xnml") << "<xnml version=\"1.0\">";
  std::vector<fs::path> files;
  for (auto& entry : fs::directory_iterator(out)) files.push_back(entry.path());
  // Sorted so the order of the files on the command line, and so of the output lines, is known;
  // bad.xnml is appended last, at index 2.
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  files.push_back(dir_ / "bad.xnml");

  std::string args = "inspect --json";
  for (const fs::path& f : files) args += " '" + f.string() + "'";
  Outcome r = Trvxnml(args, dir_);
  // The damaged file alone makes the run fail, yet every file still gets its line.
  EXPECT_EQ(r.status, 1);
  std::istringstream lines(r.out);
  std::string line;
  for (size_t i = 0; i < files.size(); ++i) {
    ASSERT_TRUE(std::getline(lines, line)) << r.out;
    const nlohmann::json object = nlohmann::json::parse(line);
    EXPECT_EQ(object["file"], files[i].string());
    if (i == 2) {
      // The same words as on stderr.
      const std::string error = object["error"];
      EXPECT_EQ(error.rfind("damaged XNML file: ", 0), 0u) << line;
      EXPECT_EQ(r.err, "trvxnml: " + files[i].string() + ": " + error + "\n");
      continue;
    }
    const hostapp::XnmlDocument doc = hostapp::ReadXnmlFile(files[i].string());
    EXPECT_EQ(object["valid"], true);
    EXPECT_EQ(object["targetImage"], doc.targetImage);
    EXPECT_EQ(object["referenceImage"], doc.referenceImage);
    EXPECT_EQ(object["referenceWidth"], doc.referenceWidth);
    EXPECT_EQ(object["normalizationScale"], doc.normalizationScale);
    ASSERT_EQ(object["channels"].size(), doc.scale.channels.size()) << line;
    for (size_t c = 0; c < doc.scale.channels.size(); ++c) {
      const nlohmann::json& channel = object["channels"][c];
      const std::vector<float>& zero = doc.zeroOffset.channels[c];
      EXPECT_EQ(channel["width"], doc.scale.width);
      EXPECT_EQ(channel["height"], doc.scale.height);
      EXPECT_EQ(channel["zeroOffset"]["min"], double(*std::min_element(zero.begin(), zero.end())));
      EXPECT_EQ(channel["zeroOffset"]["max"], double(*std::max_element(zero.begin(), zero.end())));
      EXPECT_EQ(channel["zeroOffset"]["compressed"], bool(doc.zeroOffset.compressed[c]));
      EXPECT_EQ(channel["relativeScaleFactor"], doc.relativeScaleFactors[c]);
    }
  }
  // There is exactly one line per file, with nothing after the last one.
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

// An RGB target converted through the loaded module decodes bit-exactly to
// bias - input (computed in double, rounded once to float) and 1/scale.
TEST_F(Cli, RgbTargetRoundTripsBitExactly) {
  const uint32_t w = 40, h = 24;
  const double bias[3] = {0.0123, -0.5, 1.0 / 3.0};
  const double scale[3] = {1.02, 0.98, 4.0};
  std::vector<float> pixels(size_t(w) * h * 3);
  // The pixel values stay between 0.01 and 0.03, since the sine term adds at most 0.01 either way.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = float(std::sin(double(i) * 0.37) * 0.01 + 0.02);
  fs::path raw = dir_ / "raw frame.xisf";
  float one = 1;
  // A 1x1 gray frame whose name holds a space; the TRV keywords below name it as the reference and
  // the target.
  hostapp::WriteXisf(raw.string(), 1, 1, 1, hostapp::ColorSpace::Gray, &one, {});
  std::string rawPath = raw.string();
  // The path is split at its last space into the two TRVREF pieces; the test expects the reader to
  // join them back into rawPath.
  size_t space = rawPath.rfind(' ');
  std::vector<hostapp::FitsKeyword> keywords = {
      {"TRVISREF", "'false'", ""},
      // The script writes a space at the end of a piece as the byte 0xAC.
      {"TRVREF0", "'" + rawPath.substr(0, space) + "\xAC'", ""},
      {"TRVREF1", "'" + rawPath.substr(space + 1) + "'", ""},
      {"TRVTGT0", "'" + rawPath + "'", ""},
      {"TRVWIDTH", "640", ""}, {"TRVHIGHT", "480", ""}, {"TRVRESIZ", "16", ""},
      {"TRVPLUS0", "0.0123", ""}, {"TRVPLUS1", "-0.5", ""}, {"TRVPLUS2", "0.3333333333333333", ""},
      {"TRVS0", "1.02", ""}, {"TRVS1", "0.98", ""}, {"TRVS2", "4", ""},
      {"TRVPSTFX", "'_n'", ""}, {"TRVWSTR", "'_w'", ""},
  };
  fs::path target = dir_ / "xnml_rgb.xisf";
  hostapp::WriteXisf(target.string(), w, h, 3, hostapp::ColorSpace::RGB, pixels.data(), keywords);

  Outcome r = Trvxnml("convert --output-dir '" + (dir_ / "out").string() + "' '" + target.string() + "'", dir_);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The output name comes from the TRVTGT0 path plus the TRVPSTFX and TRVWSTR postfixes.
  hostapp::XnmlDocument doc = hostapp::ReadXnmlFile((dir_ / "out" / "raw frame_n_w.xnml").string());
  EXPECT_EQ(doc.referenceImage, rawPath);
  EXPECT_EQ(doc.targetImage, rawPath);
  EXPECT_EQ(doc.referenceWidth, 640);
  EXPECT_EQ(doc.normalizationScale, 16);
  ASSERT_EQ(doc.zeroOffset.channels.size(), 3u);
  ASSERT_EQ(doc.relativeScaleFactors.size(), 3u);
  for (int c = 0; c < 3; ++c) {
    // Number lists carry 16 significant digits.
    char text[32];
    // 1/scale is printed and parsed back at 16 significant digits, as the XNML number list stores
    // it, so the comparison can be exact.
    std::snprintf(text, sizeof(text), "%.16g", 1.0 / scale[c]);
    EXPECT_EQ(doc.relativeScaleFactors[c], std::strtod(text, nullptr)) << c;
    for (size_t i = 0; i < size_t(w) * h; ++i) {
      float input = pixels[size_t(c) * w * h + i];
      // The difference is taken in double and rounded to float once, for example float(0.0123 -
      // double(input)) for channel 0.
      ASSERT_EQ(doc.zeroOffset.channels[c][i], float(bias[c] - double(input))) << c << ":" << i;
      ASSERT_EQ(doc.scale.channels[c][i], float(1.0 / scale[c])) << c << ":" << i;
    }
  }
}

// An exception that escapes the execution is reported on the console as the
// module's error handler writes it, on stderr like every red line, and the
// command fails; the console log keeps the text exactly as sent.
TEST_F(Cli, EscapedExceptionIsReportedAndFails) {
  ASSERT_EQ(Trvxnml("sample '" + (dir_ / "demo").string() + "'", dir_).status, 0);
  const std::string target = (dir_ / "xnml_damaged.xisf").string();
  trvx::test::WriteTargetWithDamagedPixels((dir_ / "demo/xnml_frame02.xisf").string(), target);
  std::string log = (dir_ / "console.log").string();
  // No --output-dir is given; the damaged pixels stop the conversion before any file is written.
  Outcome r = Trvxnml("convert --console-log '" + log + "' '" + target + "'", dir_);
  EXPECT_EQ(r.status, 1);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string report =
      "*** Error: LocalNormalizationData::SetRelativeScaleFactors(): No zero offset coefficient "
      "matrix has been defined.";
  const std::string read = "*** Error: " + target + ": zlib data is corrupt (incorrect data check)";
  // The log holds the text as sent, with each error between the escape sequences \x1b[31m and
  // \x1b[39m.
  EXPECT_EQ(text.str(), "Creating xnml for " + target + "\n\x1b[31m" + read +
                            "\x1b[39m\n\x1b[31m<end><cbr>" + report +
                            "\x1b[39m\x1b[39m<end><cbr>");
  // Stdout carries only the progress line with its [1/1] counter, which the log lacks.
  EXPECT_EQ(r.out, "[1/1] Creating xnml for " + target + "\n");
  // Stderr gets both error lines without colour codes, then the count of targets converted.
  EXPECT_EQ(r.err, read + "\n" + report + "\ntrvxnml: 0 of 1 targets converted\n");
}

}  // namespace
