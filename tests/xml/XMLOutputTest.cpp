/*
 * Tests XMLOutput, the buffer that serialization writes into. Built with a writer callback and a
 * window size, it hands the text over in pieces that join back into the same text as
 * Serialize().Str(). It lets writer exceptions pass through, and through Extend and Commit it
 * keeps only the bytes committed. Filler writes a long generated text the way a payload encoder
 * does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "xml/XMLDocument.h"
#include "xml/XMLElement.h"
#include "xml/XMLOutput.h"
#include "xml/XMLText.h"
#include "xml/XMLTextGenerator.h"

namespace px {
namespace {

// `count` characters, appended in pieces the way a payload encoder does.
class Filler : public XMLTextGenerator {
 public:
  explicit Filler(size_t count) : count_(count) {}
  void Generate(XMLOutput& out) const override {
    for (size_t done = 0; done < count_; done += 700) {
      size_t n = std::min<size_t>(700, count_ - done);
      // Room for 50 extra characters is requested but only n are committed, so the output holds
      // exactly count characters.
      char* p = out.Extend(n + 50);
      // Letters follow the absolute position, so each 700-character piece continues the last.
      // Position 700 gives 700 % 26 = 24, the letter 'y'.
      for (size_t i = 0; i < n; ++i) p[i] = char('a' + (done + i) % 26);
      out.Commit(n);
    }
  }
  size_t Length() const override { return count_; }
  bool IsEscapeFree() const override { return true; }

 private:
  size_t count_;
};

// Combines an escaped non-ASCII text, a 5000-character generated text and an empty element in one
// document.
std::unique_ptr<XMLDocument> Document() {
  auto doc = std::make_unique<XMLDocument>();
  doc->SetXML("1.0", "UTF-8");
  auto* root = new XMLElement("r");
  doc->SetRootElement(root);
  (new XMLElement(*root, "a"))->AddChildNode(new XMLText(String(u"caf\u00E9 & <x>"), true, false));
  (new XMLElement(*root, "b"))->AddChildNode(new XMLText(std::make_unique<Filler>(5000), true, false));
  new XMLElement(*root, "c");
  doc->SetAutoFormatting(true);
  return doc;
}

TEST(XMLOutput, AWindowedOutputHandsOverTheSameTextInPieces) {
  auto doc = Document();
  const std::string whole = doc->Serialize().Str();
  for (size_t window : {1u, 64u, 1000u, 100000u}) {
    std::vector<std::string> pieces;
    XMLOutput out([&](const char* data, size_t size) { pieces.emplace_back(data, size); }, window);
    doc->Serialize(out);
    out.Flush();
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
      joined += pieces[i];
      if (i + 1 < pieces.size()) {
        // Every piece except the last is at least one window long.
        EXPECT_GE(pieces[i].size(), window) << window;
      }
    }
    EXPECT_EQ(joined, whole) << window;
    // Nothing is held back after Flush, and a second Flush hands over nothing.
    size_t count = pieces.size();
    out.Flush();
    EXPECT_EQ(pieces.size(), count);
  }
}

TEST(XMLOutput, WriterErrorsPassThrough) {
  auto doc = Document();
  // With a 16-character window the writer is called during Serialize itself, so the exception
  // comes out of that call.
  XMLOutput out([](const char*, size_t) { throw std::runtime_error("disk full"); }, 16);
  EXPECT_THROW(doc->Serialize(out), std::runtime_error);
}

TEST(XMLOutput, ExtendAndCommitKeepOnlyWhatWasUsed) {
  XMLOutput out;
  out.Append("ab");
  // Extend gives room for 10 characters, but Commit(1) keeps only the 'c'.
  char* p = out.Extend(10);
  p[0] = 'c';
  out.Commit(1);
  out.Push('d');
  out.Append(2, 'e');
  EXPECT_EQ(out.Text(), "abcdee");
}

}  // namespace
}  // namespace px
