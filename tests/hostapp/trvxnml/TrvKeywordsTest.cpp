// TRV path keywords read back as the process reads them.
#include "hostapp/trvxnml/TrvKeywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostapp {
namespace {

// Each case passes a keyword list to TrvPathFromKeywords with the prefix "TRVREF" and compares the
// result with the expected path. The last case feeds TrvPathKeywords output back in, so the
// encoder and the decoder are checked against each other on a 140-character path that contains a
// double space.
TEST(TrvKeywords, PathFromKeywordsJoinsThePiecesAsTheProcessDoes) {
  using K = std::vector<FitsKeyword>;
  // what labels the case, keywords are the input in header order, and path is the expected result,
  // which is empty when nothing is read.
  const struct {
    const char* what;
    K keywords;
    std::string path;
  } cases[] = {
      {"pieces joined, 0xAC a space, blanks and quotes trimmed",
       {{"TRVREF0", "'/data/my\xAC'", ""}, {"TRVREF1", " ' frame.xisf ' ", ""}},
       "/data/my frame.xisf"},
      {"ISO 8859-1 bytes become UTF-8", {{"TRVREF0", "'/d/\xE9t\xE9.xisf'", ""}},
       "/d/\xC3\xA9t\xC3\xA9.xisf"},
      {"the first of a name counts", {{"TRVREF0", "'/a'", ""}, {"TRVREF0", "'/b'", ""}}, "/a"},
      {"a gap ends the run", {{"TRVREF0", "'/a'", ""}, {"TRVREF2", "'/c'", ""}}, "/a"},
      {"an empty piece does not", {{"TRVREF0", "'/a'", ""}, {"TRVREF1", "''", ""},
                                   {"TRVREF2", "'/c'", ""}}, "/a/c"},
      {"without PREFIX0 nothing", {{"TRVREF1", "'/b'", ""}}, ""},
      {"another prefix is not read", {{"TRVTGT0", "'/t'", ""}}, ""},
      {"names are exact", {{"trvref0", "'/a'", ""}, {"TRVREF00", "'/b'", ""}}, ""},
      {"the encoder's output reads back", TrvPathKeywords("TRVREF", "/d/a b  c/" + std::string(130, 'x')),
       "/d/a b  c/" + std::string(130, 'x')},
  };
  // The case label is streamed into the failure message, so a mismatch names the rule that broke.
  for (const auto& c : cases) EXPECT_EQ(TrvPathFromKeywords(c.keywords, "TRVREF"), c.path) << c.what;
}

}  // namespace
}  // namespace hostapp
