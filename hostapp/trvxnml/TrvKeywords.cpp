/*
 * Encodes and decodes the TRV keyword records. TrvKeywords builds the full list for one frame and
 * uses TrvPathKeywords to turn each path into numbered, quoted pieces of ISO 8859-1 bytes.
 * TrvPathFromKeywords reverses this by reading PREFIX0, PREFIX1 and so on until a number is
 * missing. Spaces travel as byte 0xAC in both directions, so spaces at a piece's ends survive the
 * trimming that Unquoted applies.
 */
#include "hostapp/trvxnml/TrvKeywords.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "hostapp/base/TextCodec.h"

namespace hostapp {
namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The value without its blanks and enclosing quotes, as a FITS string.
std::string Unquoted(std::string_view value) {
  constexpr std::string_view kBlanks = "\t\n\r ";
  auto trim = [&](std::string_view v) {
    const size_t first = v.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::string_view();
    return v.substr(first, v.find_last_not_of(kBlanks) - first + 1);
  };
  value = trim(value);
  // The closing quote is removed only when an opening one was: "'abc" gives "abc", and an unquoted
  // value comes back merely trimmed.
  if (value.starts_with('\'')) {
    value.remove_prefix(1);
    if (value.ends_with('\'')) value.remove_suffix(1);
  }
  // Trimmed again so that blanks inside the quotes go too.
  return std::string(trim(value));
}

std::string Real(double v) {
  char buffer[32];
  // Uses six significant digits: 0.0123 becomes "0.0123" and 1.02 becomes "1.02".
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

}  // namespace

std::vector<FitsKeyword> TrvPathKeywords(const std::string& prefix, const std::string& utf8Path) {
  if (!IsLatin1Representable(utf8Path))
    throw XisfError("path '" + utf8Path + "' has characters outside ISO 8859-1");
  std::string bytes = Utf8ToLatin1(utf8Path);
  // Spaces at the ends of a piece would be trimmed away; the script writes
  // every space as the byte 0xAC.
  for (char& c : bytes)
    if (c == ' ') c = char(0xAC);
  std::vector<FitsKeyword> out;
  // A 130-byte path gives PREFIX0, PREFIX1 and PREFIX2 holding 60, 60 and 10 bytes. An empty path
  // gives no keywords at all.
  for (size_t at = 0, n = 0; at < bytes.size(); at += kTrvPathPieceBytes, ++n)
    out.push_back({prefix + std::to_string(n), Quoted(bytes.substr(at, kTrvPathPieceBytes)),
                   n == 0 ? "TRV file name" : "TRV file name, continued"});
  return out;
}

std::string TrvPathFromKeywords(const std::vector<FitsKeyword>& keywords,
                                const std::string& prefix) {
  std::string bytes;
  for (size_t n = 0;; ++n) {
    const std::string name = prefix + std::to_string(n);
    // find_if takes the first record with this name, so later duplicates are ignored.
    const auto found = std::find_if(keywords.begin(), keywords.end(),
                                    [&](const FitsKeyword& k) { return k.name == name; });
    // The run stops at the first gap: PREFIX0 and PREFIX2 without PREFIX1 yield only PREFIX0's
    // piece.
    if (found == keywords.end()) break;
    std::string piece = Unquoted(found->value);
    std::replace(piece.begin(), piece.end(), char(0xAC), ' ');
    bytes += piece;
  }
  return Latin1ToUtf8(bytes);
}

std::vector<FitsKeyword> TrvKeywords(const TrvFrame& frame) {
  std::vector<FitsKeyword> k;
  // The flag is written as the quoted string 'true' or 'false', not as a FITS logical.
  k.push_back({"TRVISREF", Quoted(frame.isReference ? "true" : "false"), "TRV reference frame"});
  for (auto& r : TrvPathKeywords("TRVREF", frame.referencePath)) k.push_back(r);
  for (auto& r : TrvPathKeywords("TRVTGT", frame.targetPath)) k.push_back(r);
  k.push_back({"TRVWIDTH", std::to_string(frame.referenceWidth), "TRV reference width"});
  k.push_back({"TRVHIGHT", std::to_string(frame.referenceHeight), "TRV reference height"});
  k.push_back({"TRVRESIZ", std::to_string(frame.resize), "TRV normalization scale"});
  // Each channel i gets its own TRVPLUSi and TRVSi, numbered from 0.
  for (size_t i = 0; i < frame.bias.size(); ++i)
    k.push_back({"TRVPLUS" + std::to_string(i), Real(frame.bias[i]), "TRV bias, channel " + std::to_string(i)});
  for (size_t i = 0; i < frame.scale.size(); ++i)
    k.push_back({"TRVS" + std::to_string(i), Real(frame.scale[i]), "TRV scale, channel " + std::to_string(i)});
  k.push_back({"TRVPSTFX", Quoted(frame.postfix), "TRV output postfix"});
  k.push_back({"TRVWSTR", Quoted(frame.weightPostfix), "TRV weight postfix"});
  return k;
}

}  // namespace hostapp
