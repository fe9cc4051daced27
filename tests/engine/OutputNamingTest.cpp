/*
 * Checks OutputNaming, which chooses where a target's .xnml goes. GeneratedPath joins the output
 * directory (or the target's own directory), the base name of the raw frame named in the header,
 * and the postfix and weight postfix; it does so without touching the disk. Resolve reads both
 * postfixes from the TRVPSTFX and TRVWSTR keywords and refuses unusable characters with a single
 * error line and false. It then reserves a unique file, adding _1, _2 unless overwriting is
 * allowed. An explicit path is returned unchanged, and a file that cannot be created throws
 * File::Error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/OutputNaming.h"
#include "file/File.h"
#include "tests/support/TempDir.h"

using px::FITSHeaderKeyword;
using px::FITSKeywordArray;
using px::IsoString;
using px::OutputNaming;
using px::OutputNamingOptions;
using px::String;
using trvx::test::TempDir;

namespace {

String S(const std::string& utf8) { return String::UTF8ToUTF16(utf8); }

// Keyword values are quoted FITS strings; they yield the postfixes "_n" and "_w".
const FITSKeywordArray postfixes = {FITSHeaderKeyword("TRVPSTFX", "'_n'"), FITSHeaderKeyword("TRVWSTR", "'_w'")};

// The base name comes from the header's frame01.fit, not from the target's xnml_frame01.xisf. A
// trailing slash on the output directory is not doubled, and a taken name gets _1, then _2, before
// the extension.
TEST(OutputNaming, GeneratedNamesFollowTheOptionsAndReserveTheFile) {
  const struct {
    const char* outputDirectory;  // relative to the temporary directory; null: empty
    bool useWeightPostfix;
    bool overwrite;
    std::vector<std::string> existing;  // in the target's directory
    const char* expected;               // relative to the temporary directory
  } cases[] = {
      {nullptr, true, false, {}, "data/lights/frame01_n_w.xnml"},
      {nullptr, false, false, {}, "data/lights/frame01_n.xnml"},
      {"out", true, false, {}, "out/frame01_n_w.xnml"},
      {"out/", true, false, {}, "out/frame01_n_w.xnml"},
      {nullptr, true, false, {"frame01_n_w.xnml"}, "data/lights/frame01_n_w_1.xnml"},
      {nullptr, true, false, {"frame01_n_w.xnml", "frame01_n_w_1.xnml"}, "data/lights/frame01_n_w_2.xnml"},
      {nullptr, true, true, {"frame01_n_w.xnml"}, "data/lights/frame01_n_w.xnml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    TempDir tmp;
    std::string target = tmp.Touch("data/lights/xnml_frame01.xisf");
    tmp.MakeDir("out");
    // Existing files hold "old" so that a kept file can be told apart from a new, empty
    // reservation.
    for (const auto& e : c.existing) tmp.Touch("data/lights/" + e, "old");
    OutputNamingOptions options;
    if (c.outputDirectory) options.outputDirectory = S(tmp / c.outputDirectory);
    options.useWeightPostfix = c.useWeightPostfix;
    options.overwriteExistingFiles = c.overwrite;
    String out, error;
    // An empty explicit path asks for a generated name.
    ASSERT_TRUE(OutputNaming::Resolve(options, S(target), String(), IsoString("/data/raw/frame01.fit"), postfixes,
                                      out, error));
    EXPECT_EQ(out.ToStdUTF8(), tmp / c.expected);
    EXPECT_TRUE(error.IsEmpty());
    ASSERT_TRUE(std::filesystem::is_regular_file(tmp / c.expected));
    // Reserved empty when new; an existing file kept for overwriting is untouched.
    EXPECT_EQ(trvx::test::ReadFileBytes(tmp / c.expected), c.overwrite ? "old" : "");
  }
}

// Only the last extension is dropped ("a.b.fit" gives "a.b"), a name without an extension is kept
// whole, and blanks are kept as given.
TEST(OutputNaming, BaseNameComesFromTheHeaderTargetName) {
  const struct {
    const char* targetFileName;
    const char* postfix;
    const char* weightPostfix;
    const char* expected;
  } cases[] = {
      {"/raw/a.b.fit", "_n", "_w", "/o/a.b_n_w.xnml"},
      {"/raw/noext", "_n", "_w", "/o/noext_n_w.xnml"},
      {"/raw/frame01.fit", "", "", "/o/frame01.xnml"},
      {"frame01.fit", "_n", "", "/o/frame01_n.xnml"},
      {"/raw/my frame.fit", " x", "_w", "/o/my frame x_w.xnml"},
  };
  OutputNamingOptions options;
  options.outputDirectory = S("/o");
  for (const auto& c : cases)
    EXPECT_EQ(OutputNaming::GeneratedPath(options, S("/elsewhere/xnml_other.xisf"), IsoString(c.targetFileName),
                                          IsoString(c.postfix), IsoString(c.weightPostfix))
                  .ToStdUTF8(),
              c.expected)
        << c.targetFileName;
}

TEST(OutputNaming, DirectoryRules) {
  OutputNamingOptions options;
  auto gen = [&](const char* targetPath) {
    return OutputNaming::GeneratedPath(options, S(targetPath), IsoString("/r/f.fit"), IsoString("_n"),
                                       IsoString("_w"))
        .ToStdUTF8();
  };
  // A target at the root has directory "/", so the joined path has a single slash.
  EXPECT_EQ(gen("/xnml_f.xisf"), "/f_n_w.xnml");  // the root keeps its single slash
  // The output directory is taken exactly as stored: not trimmed, not made absolute.
  options.outputDirectory = S("rel/dir");
  EXPECT_EQ(gen("/d/xnml_f.xisf"), "rel/dir/f_n_w.xnml");
  options.outputDirectory = S(" /o ");
  EXPECT_EQ(gen("/d/xnml_f.xisf"), " /o /f_n_w.xnml");
  // A bare target name lies in the current directory.
  TempDir tmp;
  trvx::test::ScopedChdir cd(tmp.Path());
  options.outputDirectory = String();
  // The target's directory, when empty, is taken as the working directory.
  EXPECT_EQ(gen("xnml_f.xisf"), tmp / "f_n_w.xnml");
}

// TRVPSTFX is looked up before TRVWSTR. TRVWSTR is required even when the weight postfix is off,
// and on failure out stays as it was.
TEST(OutputNaming, MissingPostfixKeywordsEndTheTarget) {
  TempDir tmp;
  std::string target = tmp.Touch("xnml_f.xisf");
  const struct {
    FITSKeywordArray keywords;
    bool useWeightPostfix;
    const char* line;
  } cases[] = {
      {{FITSHeaderKeyword("TRVWSTR", "'_w'")}, true, "**ERROR** TRVXnml failed to read TRVPSTFX from FITSHeader."},
      {{}, true, "**ERROR** TRVXnml failed to read TRVPSTFX from FITSHeader."},
      {{FITSHeaderKeyword("TRVPSTFX", "'_n'")}, true, "**ERROR** TRVXnml failed to read TRVWSTR from FITSHeader."},
      {{FITSHeaderKeyword("TRVPSTFX", "'_n'")}, false, "**ERROR** TRVXnml failed to read TRVWSTR from FITSHeader."},
  };
  for (const auto& c : cases) {
    OutputNamingOptions options;
    options.useWeightPostfix = c.useWeightPostfix;
    String out = S("untouched"), error;
    EXPECT_FALSE(
        OutputNaming::Resolve(options, S(target), String(), IsoString("/r/f.fit"), c.keywords, out, error));
    EXPECT_EQ(error.ToStdUTF8(), c.line);
    EXPECT_EQ(out.ToStdUTF8(), "untouched");
  }
  // Nothing was reserved.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1);
}

// With overwrite off, an existing explicit file is neither renamed nor rewritten, and no keywords
// or raw-frame name are needed.
TEST(OutputNaming, ExplicitPathNeedsNoKeywordsAndReservesNothing) {
  TempDir tmp;
  std::string explicitPath = tmp.Touch("given.xnml", "old");
  OutputNamingOptions options;  // overwrite off
  String out, error;
  ASSERT_TRUE(OutputNaming::Resolve(options, S(tmp / "xnml_f.xisf"), S(explicitPath), IsoString("/r/f.fit"), {},
                                    out, error));
  EXPECT_EQ(out.ToStdUTF8(), explicitPath);
  EXPECT_EQ(trvx::test::ReadFileBytes(explicitPath), "old");
  EXPECT_FALSE(std::filesystem::exists(tmp / "given_1.xnml"));
  // Stored exactly, even when not clean.
  ASSERT_TRUE(OutputNaming::Resolve(options, S("/t.xisf"), S(" rel//x.xnml"), IsoString(), {}, out, error));
  EXPECT_EQ(out.ToStdUTF8(), " rel//x.xnml");
}

// The first call's empty reservation occupies f_n_w.xnml, so the second gets _1. With overwrite
// on, the plain name is returned again.
TEST(OutputNaming, SameGeneratedNameTwiceGivesTwoFiles) {
  TempDir tmp;
  std::string target = tmp.Touch("xnml_f.xisf");
  OutputNamingOptions options;
  String first, second, error;
  ASSERT_TRUE(OutputNaming::Resolve(options, S(target), String(), IsoString("/r/f.fit"), postfixes, first, error));
  ASSERT_TRUE(OutputNaming::Resolve(options, S(target), String(), IsoString("/r/f.fit"), postfixes, second, error));
  EXPECT_EQ(first.ToStdUTF8(), tmp / "f_n_w.xnml");
  EXPECT_EQ(second.ToStdUTF8(), tmp / "f_n_w_1.xnml");
  options.overwriteExistingFiles = true;
  ASSERT_TRUE(OutputNaming::Resolve(options, S(target), String(), IsoString("/r/f.fit"), postfixes, second, error));
  EXPECT_EQ(second.ToStdUTF8(), tmp / "f_n_w.xnml");
}

// A missing output directory makes the reservation fail with ENOENT, and the message names the
// full generated path.
TEST(OutputNaming, UncreatableNameThrowsFileError) {
  TempDir tmp;
  OutputNamingOptions options;
  options.outputDirectory = S(tmp / "missing");
  String out, error;
  try {
    OutputNaming::Resolve(options, S(tmp / "xnml_f.xisf"), String(), IsoString("/r/f.fit"), postfixes, out, error);
    FAIL() << "no exception";
  } catch (const px::File::Error& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(),
              "Unable to create file: " + std::string(std::strerror(ENOENT)) + ": " + (tmp / "missing/f_n_w.xnml"));
  }
}

// Name parts taken from the header may not hold a path separator, a NUL or
// a control character: the target ends with one line naming the keyword and
// nothing is reserved. The weight postfix counts only when it is used.
TEST(OutputNaming, RefusedNamePartsEndTheTarget) {
  using namespace std::string_literals;
  // Keyword names the keyword given in the error line. When both postfixes are bad, TRVPSTFX is
  // reported, since it is checked first.
  const struct {
    std::string targetFileName, postfix, weightPostfix;
    bool useWeightPostfix;
    const char* keyword;  // null: accepted
  } cases[] = {
      {"/raw/f.fit", "/../../x", "_w", true, "TRVPSTFX"},
      {"/raw/f.fit", "a\\b", "_w", true, "TRVPSTFX"},
      {"/raw/f.fit", "a\0b"s, "_w", true, "TRVPSTFX"},
      {"/raw/f.fit", "a\x01", "_w", true, "TRVPSTFX"},
      {"/raw/f.fit", "\x1b[2J", "_w", true, "TRVPSTFX"},
      {"/raw/f.fit", "a\x7f", "_w", true, "TRVPSTFX"},
      {"/raw/f.fit", "a\x9b", "_w", true, "TRVPSTFX"},
      {"/raw/f.fit", "_n", "/x", true, "TRVWSTR"},
      {"/raw/f.fit", "_n", "a\nb", true, "TRVWSTR"},
      {"/raw/f\0.fit"s, "_n", "_w", true, "TRVTGTx"},
      {"/raw/a\\b.fit", "_n", "_w", true, "TRVTGTx"},
      {"/raw/f\x1b.fit", "_n", "_w", true, "TRVTGTx"},
      {"/raw/f.fit", "/x", "/y", true, "TRVPSTFX"},
      // Accepted: an unused weight postfix, directories of the raw frame,
      // Latin-1 letters, dots and blanks.
      {"/raw/f.fit", "_n", "/x", false, nullptr},
      {"/ra\x01w/f.fit", "_n", "_w", true, nullptr},
      {"/raw/f.fit", "_\xe9", "..", true, nullptr},
      {"/raw/f.fit", " n ", "_w", true, nullptr},
  };
  // The accepted cases show that only the base name of the raw frame is checked, so a control byte
  // in its directory passes. 0xE9 passes while 0x7F and 0x9B are refused, and ".." passes because
  // it holds no separator.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.postfix) + " " + testing::PrintToString(c.weightPostfix) +
                 " " + testing::PrintToString(c.targetFileName));
    TempDir tmp;
    std::string target = tmp.Touch("xnml_f.xisf");
    OutputNamingOptions options;
    options.useWeightPostfix = c.useWeightPostfix;
    FITSKeywordArray keywords = {
        FITSHeaderKeyword(IsoString("TRVPSTFX"), IsoString("'" + c.postfix + "'")),
        FITSHeaderKeyword(IsoString("TRVWSTR"), IsoString("'" + c.weightPostfix + "'"))};
    String out, error;
    bool ok = OutputNaming::Resolve(options, S(target), String(), IsoString(c.targetFileName),
                                    keywords, out, error);
    if (c.keyword == nullptr) {
      EXPECT_TRUE(ok) << error.ToStdUTF8();
      // Even accepted names like ".." keep the output in the target's directory.
      EXPECT_EQ(px::File::ExtractDirectory(out).ToStdUTF8(), tmp.Path());
      EXPECT_TRUE(std::filesystem::is_regular_file(out.ToStdUTF8()));
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.ToStdUTF8(), std::string("**ERROR** TRVXnml invalid file name character in ") +
                                     c.keyword + " from FITSHeader.");
    // A refused name leaves only the target file, so nothing was reserved.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1);
  }
}

}  // namespace
