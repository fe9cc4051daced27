#include <gtest/gtest.h>

#include <string>

#include "engine/KeywordIndex.h"
#include "engine/TRVXFitsHeader.h"

using px::FITSHeaderKeyword;
using px::FITSKeywordArray;
using px::IsoString;
using px::KeywordIndex;

namespace {

// The index finds what a scan from the start of the list finds: the first
// record of exactly that name.
TEST(KeywordIndex, FindsTheFirstRecordOfExactlyThatName) {
  const FITSKeywordArray keywords = {
      FITSHeaderKeyword("TRVWSTR", "'first'"), FITSHeaderKeyword("TRVWSTRX", "'longer'"),
      FITSHeaderKeyword("trvwstr", "'lower'"), FITSHeaderKeyword("TRVWSTR", "'second'"),
      FITSHeaderKeyword("", "'blank name'"),
  };
  const KeywordIndex index(keywords);
  ASSERT_NE(index.Find("TRVWSTR"), nullptr);
  EXPECT_EQ(index.Find("TRVWSTR"), &keywords[0]);
  EXPECT_EQ(index.Find("TRVWSTRX"), &keywords[1]);
  EXPECT_EQ(index.Find("trvwstr"), &keywords[2]);
  EXPECT_EQ(index.Find("TRVWST"), nullptr);
  EXPECT_EQ(index.Find(""), &keywords[4]);
  EXPECT_EQ(KeywordIndex().Find("TRVWSTR"), nullptr);
  EXPECT_EQ(KeywordIndex(FITSKeywordArray{}).Find(""), nullptr);
}

// A file name written as many one-character pieces, in any header order,
// is read whole; a gap ends it.
TEST(KeywordIndex, LongPieceRunsAreReadWhole) {
  constexpr int pieces = 100000;
  FITSKeywordArray keywords;
  for (int i = pieces - 1; i >= 0; --i)
    keywords.emplace_back(IsoString("TRVREF" + std::to_string(i)),
                          IsoString(i % 10 == 0 ? "'/'" : "'a'"));
  keywords.emplace_back(IsoString("TRVREF0"), IsoString("'ignored: not the first TRVREF0'"));
  const KeywordIndex index(keywords);
  IsoString name;
  ASSERT_TRUE(px::TRVXFitsHeader::getRefFilename(index, name));
  ASSERT_EQ(name.Length(), size_t(pieces));
  EXPECT_EQ(name.View().substr(0, 12), "/aaaaaaaaa/a");

  keywords.erase(keywords.begin() + 500);  // drops TRVREF99499
  ASSERT_TRUE(px::TRVXFitsHeader::getRefFilename(KeywordIndex(keywords), name));
  EXPECT_EQ(name.Length(), 99499u);
}

}  // namespace
