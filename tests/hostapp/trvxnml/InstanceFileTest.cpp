#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostapp/trvxnml/InstanceFile.h"

namespace hostapp {
namespace {

namespace fs = std::filesystem;

std::string ParseError(const std::string& text) {
  try {
    ParseInstanceFile(text);
  } catch (const InstanceFileError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(InstanceFile, ReadsEveryFieldAndKeepsDefaultsForMissingOnes) {
  const InstanceParameters p = ParseInstanceFile(R"({
    "targetItems": [["/a/xnml_1.xisf", ""], ["b\u00e9\ud83d\udd2d/xnml_2.xisf", "/o.xnml"],
                    ["c.xisf"]],
    "outputDirectory": "/out", "overwriteExistingFiles": true, "useWeightPostfix": false})");
  const std::vector<std::pair<std::u16string, std::u16string>> rows = {
      {u"/a/xnml_1.xisf", u""}, {u"b\u00e9\U0001F52D/xnml_2.xisf", u"/o.xnml"}, {u"c.xisf", u""}};
  EXPECT_EQ(p.targetItems, rows);
  EXPECT_EQ(p.outputDirectory, u"/out");
  EXPECT_TRUE(p.overwriteExistingFiles);
  EXPECT_FALSE(p.useWeightPostfix);

  EXPECT_EQ(ParseInstanceFile("{}"), InstanceParameters{});
  InstanceParameters onlyOverwrite;
  onlyOverwrite.overwriteExistingFiles = true;
  EXPECT_EQ(ParseInstanceFile(R"( {"overwriteExistingFiles": true} )"), onlyOverwrite);
}

// A syntax error is told with its line and column.
TEST(InstanceFile, SyntaxErrorsGiveLineAndColumn) {
  struct Case {
    std::string text;
    std::string position;
  } cases[] = {
      {"", "line 1, column 1"},
      {"{", "line 1, column 2"},  // the end of the text
      {"{\n  \"outputDirectory\": \"/out\",\n  \"useWeightPostfix\": tru\n}", "line 3, column 26"},
      {"{\"targetItems\": [[\"a\",]]}", "line 1, column 23"},
      {"{\"outputDirectory\" \"/x\"}", "line 1, column 23"},  // the end of the unexpected token
      {"{}\nx", "line 2, column 1"},
      {"{\"outputDirectory\": \"a\nb\"}", "line 1, column 23"},
      {"{\"outputDirectory\": \"\\x\"}", "line 1, column 23"},
      {"{\"outputDirectory\": \"\\ud800\"}", "line 1, column 28"},
      {"{\"outputDirectory\": \"\xC3\x28\"}", "line 1, column 23"},  // not UTF-8
  };
  for (const Case& c : cases) {
    const std::string error = ParseError(c.text);
    EXPECT_EQ(error.rfind("parse error at " + c.position + ": ", 0), 0u) << c.text << "\n" << error;
  }
}

// A number beyond the range of a double, anywhere in the file, is a parse
// error at the number's first character; so is a NUL byte, which would
// otherwise end the text early and hide what follows it, and nesting
// deeper than any instance file needs.
TEST(InstanceFile, HostileTextIsAParseErrorAtItsPosition) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"[1e999]", "parse error at line 1, column 2: number out of range: 1e999"},
      {"{\n  \"overwriteExistingFiles\": 1e400\n}",
       "parse error at line 2, column 29: number out of range: 1e400"},
      {"{\"unknown\": {\"deep\": [0, -2.5e308]}}",
       "parse error at line 1, column 26: number out of range: -2.5e308"},
      {"{\"useWeightPostfix\": " + std::string(400, '9') + ".5e-1}",
       "parse error at line 1, column 22: number out of range: " + std::string(40, '9') + "..."},
      {std::string("{}\0", 3), "parse error at line 1, column 3: unexpected NUL byte"},
      {std::string("{}\n\0{\"useWeightPostfix\": 3}", 27),
       "parse error at line 2, column 1: unexpected NUL byte"},
      {std::string("{\"outputDirectory\": \"/a\0\"}", 25),
       "parse error at line 1, column 24: unexpected NUL byte"},
      {"{\"a\": \"[{\", \"b\":" + std::string(70, '[') + std::string(70, ']') + "}",
       "parse error at line 1, column 80: nested deeper than 64 levels"},
      {std::string(64, '[') + std::string(64, ']'),
       "an instance file holds one JSON object, not an array"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseError(c.text), c.error) << c.text;
  }
  // The largest and smallest finite values are numbers like any other.
  EXPECT_EQ(ParseError("{\"unknown\": [1.7976931348623157e308, 4.9e-324, 1e-999]}"),
            "unknown field \"unknown\" (the fields are targetItems, outputDirectory, "
            "overwriteExistingFiles and useWeightPostfix)");
}

// A path holding an escaped NUL would name another file at the system's
// call: refused as an invalid file name, naming the row.
TEST(InstanceFile, PathsHoldingNulAreInvalidNames) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {R"({"targetItems": [["real\u0000.xisf", ""]]})",
       R"("targetItems" row 1: "targetPath" is not a valid file name: it holds a NUL character)"},
      {R"({"targetItems": [["a.xisf", ""], ["b.xisf", "out\u0000.xnml"]]})",
       R"("targetItems" row 2: "outputXnmlPath" is not a valid file name: it holds a NUL )"
       R"(character)"},
      {R"({"outputDirectory": "\u0000/out"})",
       R"("outputDirectory" is not a valid file name: it holds a NUL character)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseError(c.text), c.error) << c.text;
  }
}

// A value of the wrong type, an unknown field or a repeated one is refused,
// naming the field.
TEST(InstanceFile, WrongTypesUnknownAndRepeatedFieldsAreRefusedByName) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"[]", "an instance file holds one JSON object, not an array"},
      {R"({"targetItems": "a.xisf"})", R"("targetItems" must be an array of rows, not a string)"},
      {R"({"targetItems": ["a.xisf"]})",
       R"("targetItems" row 1 must be ["targetPath", "outputXnmlPath"])"},
      {R"({"targetItems": [["a"], []]})",
       R"("targetItems" row 2 must be ["targetPath", "outputXnmlPath"])"},
      {R"({"targetItems": [["a", "b", "c"]]})",
       R"("targetItems" row 1 must be ["targetPath", "outputXnmlPath"])"},
      {R"({"targetItems": [[1, "b"]]})",
       R"("targetItems" row 1: "targetPath" must be a string, not a number)"},
      {R"({"targetItems": [["a", null]]})",
       R"("targetItems" row 1: "outputXnmlPath" must be a string, not null)"},
      {R"({"outputDirectory": false})", R"("outputDirectory" must be a string, not true or false)"},
      {R"({"overwriteExistingFiles": "yes"})",
       R"("overwriteExistingFiles" must be true or false, not a string)"},
      {R"({"useWeightPostfix": 1})", R"("useWeightPostfix" must be true or false, not a number)"},
      {R"({"useWeightPostfix": true, "version": 5.0})", R"(unknown field "version")"},
      {R"({"outputdirectory": "/x"})", R"(unknown field "outputdirectory")"},
      {R"({"overwriteExistingFiles": false, "overwriteExistingFiles": true})",
       R"(field "overwriteExistingFiles" is given twice)"},
  };
  for (const Case& c : cases) {
    const std::string error = ParseError(c.text);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n" << error;
  }
}

TEST(InstanceFile, FormatWritesOneRowPerLineAndReadsBack) {
  InstanceParameters p;
  p.targetItems = {{u"/data/xnml_a.xisf", u""},
                   {u"/data/\"quoted\" \\ \u00e9\U0001F52D.xisf", u"/out/b.xnml"}};
  p.outputDirectory = u"/out";
  p.overwriteExistingFiles = true;
  const std::string text = FormatInstanceFile(p);
  EXPECT_EQ(text,
            "{\n"
            "  \"targetItems\": [\n"
            "    [\"/data/xnml_a.xisf\", \"\"],\n"
            "    [\"/data/\\\"quoted\\\" \\\\ \xC3\xA9\xF0\x9F\x94\xAD.xisf\", \"/out/b.xnml\"]\n"
            "  ],\n"
            "  \"outputDirectory\": \"/out\",\n"
            "  \"overwriteExistingFiles\": true,\n"
            "  \"useWeightPostfix\": true\n"
            "}\n");
  EXPECT_EQ(ParseInstanceFile(text), p);

  const InstanceParameters empty;
  EXPECT_EQ(FormatInstanceFile(empty).rfind("{\n  \"targetItems\": [],\n", 0), 0u)
      << FormatInstanceFile(empty);
  EXPECT_EQ(ParseInstanceFile(FormatInstanceFile(empty)), empty);

  // Control characters are escaped; an unpaired surrogate cannot be UTF-8.
  InstanceParameters odd;
  odd.outputDirectory = u"tab\there\x01";
  odd.targetItems = {{std::u16string(u"a") + char16_t(0xD800), u""}};
  const InstanceParameters back = ParseInstanceFile(FormatInstanceFile(odd));
  EXPECT_EQ(back.outputDirectory, odd.outputDirectory);
  EXPECT_EQ(back.targetItems[0].first, u"a\uFFFD");
}

class InstanceFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("trvxnml-instance-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string ErrorOf(auto&& call) {
    try {
      call();
    } catch (const InstanceFileError& e) {
      return e.what();
    }
    return "(no error)";
  }
  fs::path dir_;
};

TEST_F(InstanceFileOnDisk, WrittenFileReadsBackAndReplacesTheOldOne) {
  const std::string path = (dir_ / "instance.json").string();
  std::ofstream(path) << "old";
  InstanceParameters p;
  p.targetItems = {{u"/x/xnml_1.xisf", u"/y/1.xnml"}};
  p.useWeightPostfix = false;
  WriteInstanceFile(path, p);
  EXPECT_EQ(ReadInstanceFile(path), p);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), FormatInstanceFile(p));
  // No temporary file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// File errors begin with the path and say what failed.
TEST_F(InstanceFileOnDisk, FileErrorsNameThePathAndTheCause) {
  const std::string missing = (dir_ / "missing.json").string();
  const std::string bad = (dir_ / "bad.json").string();
  std::ofstream(bad) << "{\n\"useWeightPostfix\": 3\n}";
  const std::string badSyntax = (dir_ / "syntax.json").string();
  std::ofstream(badSyntax) << "{\n\n  ]";
  EXPECT_EQ(ErrorOf([&] { ReadInstanceFile(missing); }),
            missing + ": cannot open instance file: No such file or directory");
  EXPECT_EQ(ErrorOf([&] { ReadInstanceFile(dir_.string()); }),
            dir_.string() + ": cannot read instance file: Is a directory");
  EXPECT_EQ(ErrorOf([&] { ReadInstanceFile(bad); }),
            bad + ": \"useWeightPostfix\" must be true or false, not a number");
  const std::string syntaxError = ErrorOf([&] { ReadInstanceFile(badSyntax); });
  EXPECT_EQ(syntaxError.rfind(badSyntax + ": parse error at line 3, column 3: ", 0), 0u)
      << syntaxError;

  const std::string nowhere = (dir_ / "no" / "such" / "dir.json").string();
  EXPECT_EQ(ErrorOf([&] { WriteInstanceFile(nowhere, {}); }),
            nowhere + ": cannot write instance file: No such file or directory");
}

// Only a regular file of at most 64 MiB is read: a device or a FIFO is
// refused before anything is read (a FIFO without blocking), a larger file
// before its text is held.
TEST_F(InstanceFileOnDisk, OnlyBoundedRegularFilesAreRead) {
  const std::string fifo = (dir_ / "fifo.json").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  constexpr uintmax_t kLimit = uintmax_t(64) << 20;
  const std::string huge = (dir_ / "huge.json").string();
  std::ofstream(huge).close();
  fs::resize_file(huge, kLimit + 1);  // sparse: no disk space used
  const struct {
    std::string path;
    std::string message;
  } refused[] = {
      {"/dev/zero", "/dev/zero: cannot read instance file: not a regular file"},
      {fifo, fifo + ": cannot read instance file: not a regular file"},
      {dir_.string(), dir_.string() + ": cannot read instance file: Is a directory"},
      {huge, huge + ": instance file too large: 67108865 bytes, more than 64 MiB"},
  };
  for (const auto& c : refused) {
    try {
      ReadInstanceFile(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const InstanceFileRefused& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // At the limit the text is read, and its content judged.
  fs::resize_file(huge, kLimit);
  const std::string atLimit = ErrorOf([&] { ReadInstanceFile(huge); });
  EXPECT_EQ(atLimit.rfind(huge + ": parse error at line 1, column 1: ", 0), 0u) << atLimit;
}

// The text goes to a temporary file renamed over the target: a write that
// fails at the end leaves no temporary and the target as it was.
TEST_F(InstanceFileOnDisk, AFailedWriteLeavesNoTemporaryFile) {
  const fs::path target = dir_ / "taken.json";
  fs::create_directory(target);
  std::ofstream(target / "inside") << "kept";
  EXPECT_EQ(ErrorOf([&] { WriteInstanceFile(target.string(), {}); }),
            target.string() + ": cannot write instance file: Is a directory");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::exists(target / "inside"));
}

// A name as long as the system allows is written like any other; a link at
// the name stays, and the file it names gets the text.
TEST_F(InstanceFileOnDisk, LongNamesAndLinksAreWrittenThrough) {
  InstanceParameters p;
  p.targetItems = {{u"/x/xnml_1.xisf", u""}};
  const std::string longName = (dir_ / (std::string(245, 'n') + ".json")).string();
  EXPECT_EQ(ErrorOf([&] { WriteInstanceFile(longName, p); }), "(no error)");
  EXPECT_EQ(ReadInstanceFile(longName), p);

  fs::create_directory(dir_ / "real");
  std::ofstream(dir_ / "real" / "run.json") << "old";
  fs::create_symlink("real/run.json", dir_ / "link.json");
  WriteInstanceFile((dir_ / "link.json").string(), p);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.json"));
  EXPECT_EQ(ReadInstanceFile((dir_ / "real" / "run.json").string()), p);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace hostapp
