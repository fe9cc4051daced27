// Feeds arbitrary keyword lists to the TRV keyword reader and the output
// naming: every reader operation must give an answer without crashing, the
// index must find what a scan from the start finds, and a generated output
// name that is accepted must lie in its output directory, end in ".xnml" and
// hold no path separator or control character.
//
// Input: one option byte (bit 0: use the weight postfix; bits 1-2: output
// directory "", "/out", "/out/" or "/o/../x"), then header lines
// "NAME=VALUE" separated by "\n" (a line without "=" is a name alone).
// Names and values are trimmed as FITS records are.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/FITSHeaderKeyword.h"
#include "engine/KeywordIndex.h"
#include "engine/OutputNaming.h"
#include "engine/TRVXFitsHeader.h"
#include "file/File.h"

using px::FITSHeaderKeyword;
using px::FITSKeywordArray;
using px::IsoString;
using px::String;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

FITSKeywordArray ParseLines(std::string_view text) {
  FITSKeywordArray keywords;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
      keywords.emplace_back(IsoString(line));
    else
      keywords.emplace_back(IsoString(line.substr(0, eq)), IsoString(line.substr(eq + 1)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return keywords;
}

// The first record of that name, by a scan from the start.
const FITSHeaderKeyword* Scan(const FITSKeywordArray& keywords, std::string_view name) {
  for (const FITSHeaderKeyword& k : keywords)
    if (k.name.View() == name) return &k;
  return nullptr;
}

// getFilename by its rules, with the scan above.
IsoString JoinPieces(const FITSKeywordArray& keywords, const std::string& prefix) {
  std::string name;
  for (unsigned long n = 0;; ++n) {
    const FITSHeaderKeyword* k = Scan(keywords, prefix + std::to_string(n));
    if (k == nullptr) break;
    std::string piece(k->StripValueDelimiters().View());
    for (char& c : piece)
      if (static_cast<unsigned char>(c) == 0xAC) c = ' ';
    name += piece;
  }
  return IsoString(name);
}

bool IsRefused(char16_t c) {
  return c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

bool HasRefused(const String& s) {
  for (char16_t c : s.View())
    if (IsRefused(c)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const FITSKeywordArray keywords =
      ParseLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const px::KeywordIndex index(keywords);
  for (size_t i = 0; i < keywords.size() && i < 64; ++i)
    Require(index.Find(keywords[i].name.View()) == Scan(keywords, keywords[i].name.View()));

  using R = px::TRVXFitsHeader;
  bool isReference = true;
  R::getIsReference(index, isReference);
  int value = 0;
  R::getWidth(index, value);
  R::getHeight(index, value);
  R::getResize(index, value);
  R::ValueList bias, scale;
  R::getBias(index, bias);
  R::getScale(index, scale);
  Require(bias.size() <= 3 && scale.size() <= 3);

  IsoString referenceName, targetName, postfix, weightPostfix;
  Require(R::getRefFilename(index, referenceName) == !referenceName.IsEmpty());
  Require(referenceName.View() == JoinPieces(keywords, "TRVREF").View());
  bool haveTarget = R::getTgtFilename(index, targetName);
  Require(targetName.View() == JoinPieces(keywords, "TRVTGT").View());
  if (!haveTarget || !R::getPostfix(index, postfix) || !R::getWeightPostfix(index, weightPostfix))
    return 0;

  px::OutputNamingOptions naming;
  naming.useWeightPostfix = (options & 1) != 0;
  static const char* const directories[] = {"", "/out", "/out/", "/o/../x"};
  naming.outputDirectory = String(directories[(options >> 1) & 3]);
  const String targetPath("/in/xnml_t.xisf");
  const String path =
      px::OutputNaming::GeneratedPath(naming, targetPath, targetName, postfix, weightPostfix);
  const String fileName = px::File::ExtractName(String(targetName)) + String(postfix) +
                          (naming.useWeightPostfix ? String(weightPostfix) : String()) + ".xnml";
  const char* refused =
      px::OutputNaming::RefusedNamePart(naming, targetName, postfix, weightPostfix);
  Require((refused != nullptr) == HasRefused(fileName));
  if (refused != nullptr) return 0;

  // Accepted: exactly <directory>/<name>, the name one plain component.
  String directory = naming.outputDirectory.IsEmpty() ? String("/in") : naming.outputDirectory;
  if (directory.Length() > 1 && directory.EndsWith(u'/'))
    directory = directory.Left(directory.Length() - 1);
  Require(px::File::ExtractDirectory(path) == directory);
  Require(px::File::ExtractNameAndExtension(path) == fileName);
  Require(fileName.EndsWith(u".xnml") && fileName.Find(u'/') == String::notFound);
  return 0;
}
