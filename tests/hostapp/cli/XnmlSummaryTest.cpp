// The lines `inspect` writes for scripts: one JSON object each, never a
// control character a terminal would act on.
#include "hostapp/cli/XnmlSummary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace hostapp {
namespace {

TEST(XnmlSummary, JsonLinesEscapeEveryControlCharacterAndReplaceMalformedText) {
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"plain /data/a.xnml", "plain /data/a.xnml"},
      // C0 as JSON writes them, DEL and C1 (U+009B opens a control sequence) too.
      {"\x1b[2J\t\n", "\\u001b[2J\\t\\n"},
      {"a\x7f" "b\xc2\x9b" "2J\xc2\x85", "a\\u007fb\\u009b2J\\u0085"},
      // Characters past the controls stay as they are; a malformed byte is U+FFFD.
      {"\xc2\xa0\xc3\xa9\xe2\x82\xac", "\xc2\xa0\xc3\xa9\xe2\x82\xac"},
      {"x\xff" "y", "x\xef\xbf\xbdy"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    WriteErrorJson(c.text, "damaged", out);
    EXPECT_EQ(out.str(), "{\"file\":\"" + c.written + "\",\"error\":\"damaged\"}\n") << c.written;
  }
}

}  // namespace
}  // namespace hostapp
