#include "engine/TRVXFitsHeader.h"

#include <string>

namespace px {

namespace {

// prefix followed by the index in decimal: TRVS0, TRVREF12, ...
IsoString IndexedName(const IsoString& prefix, unsigned long index) {
  return prefix + std::string_view(std::to_string(index));
}

bool GetInt(const KeywordIndex& keywords, std::string_view name, int& out) {
  const FITSHeaderKeyword* k = keywords.Find(name);
  if (k == nullptr) return false;
  double v;
  if (!TRVXFitsHeader::ToDoubleValue(*k, v)) return false;
  // Out-of-range values are not checked by the script's reader either; clamp
  // them so that the conversion itself stays defined.
  if (!(v > -2147483649.0)) v = -2147483648.0;
  // The bounds lie one step outside the int range, so a fraction that truncates into range keeps
  // its value: -2147483648.7 becomes -2147483648. A NaN fails the first comparison and is set to
  // the minimum, which then passes the second.
  if (!(v < 2147483648.0)) v = 2147483647.0;
  // The conversion truncates toward zero, so -7.9 gives -7 and 1e10, already clamped, gives
  // 2147483647.
  out = int(v);
  return true;
}

bool GetString(const KeywordIndex& keywords, std::string_view name, IsoString& out) {
  const FITSHeaderKeyword* k = keywords.Find(name);
  if (k == nullptr) return false;
  out = k->StripValueDelimiters();
  return true;
}

}  // namespace

bool TRVXFitsHeader::ToDoubleValue(const FITSHeaderKeyword& keyword, double& value) {
  std::string_view v = keyword.value.View();
  if (v.empty()) return false;
  char first = '\0';
  // Finds the first byte that is not trimmable. A value made only of blanks leaves `first` as NUL
  // and falls through to the quote test.
  for (char c : v)
    if (!IsTrimmable(static_cast<unsigned char>(c))) {
      first = c;
      break;
    }
  if ((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.') {
    if (keyword.value.TryToDouble(value)) return true;
    value = 0;
    return false;
  }
  // A quote counts only as the very first raw byte, not after blanks. A quoted value that does not
  // convert just returns false.
  if (v.front() == '\'') return keyword.StripValueDelimiters().TryToDouble(value);
  return false;
}

bool TRVXFitsHeader::getIsReference(const KeywordIndex& keywords, bool& isReference) {
  isReference = false;
  const FITSHeaderKeyword* k = keywords.Find("TRVISREF");
  if (k == nullptr) return false;
  isReference = k->StripValueDelimiters() == "true";
  return true;
}

bool TRVXFitsHeader::getWidth(const KeywordIndex& keywords, int& width) {
  return GetInt(keywords, "TRVWIDTH", width);
}

bool TRVXFitsHeader::getHeight(const KeywordIndex& keywords, int& height) {
  return GetInt(keywords, "TRVHIGHT", height);
}

bool TRVXFitsHeader::getResize(const KeywordIndex& keywords, int& resize) {
  return GetInt(keywords, "TRVRESIZ", resize);
}

bool TRVXFitsHeader::getPostfix(const KeywordIndex& keywords, IsoString& postfix) {
  return GetString(keywords, "TRVPSTFX", postfix);
}

bool TRVXFitsHeader::getWeightPostfix(const KeywordIndex& keywords, IsoString& weightPostfix) {
  return GetString(keywords, "TRVWSTR", weightPostfix);
}

bool TRVXFitsHeader::getTripleValue(const KeywordIndex& keywords, const IsoString& prefix,
                                    ValueList& values) {
  // At most three indexes are read. With only TRVS0 and TRVS1 present, two values are appended and
  // the result is true.
  for (int i = 0; i < 3; ++i) {
    const FITSHeaderKeyword* k = keywords.Find(IndexedName(prefix, i).View());
    if (k == nullptr) break;
    double v;
    if (!ToDoubleValue(*k, v)) return false;
    values.push_back(v);
  }
  return !values.empty();
}

bool TRVXFitsHeader::getBias(const KeywordIndex& keywords, ValueList& values) {
  return getTripleValue(keywords, "TRVPLUS", values);
}

bool TRVXFitsHeader::getScale(const KeywordIndex& keywords, ValueList& values) {
  return getTripleValue(keywords, "TRVS", values);
}

bool TRVXFitsHeader::getFilename(const KeywordIndex& keywords, const IsoString& prefix,
                                 IsoString& name) {
  name.Clear();
  // There is no upper bound: pieces are read until an index is missing. For example, TRVTGT0 =
  // 'a¬b' and TRVTGT1 = '.xisf' join to "a b.xisf".
  for (unsigned long n = 0;; ++n) {
    const FITSHeaderKeyword* k = keywords.Find(IndexedName(prefix, n).View());
    if (k == nullptr) break;
    std::string piece(k->StripValueDelimiters().View());
    // The script writes spaces as the ISO 8859-1 sign "¬" so that they
    // survive the trimming of FITS values.
    for (char& c : piece)
      if (static_cast<unsigned char>(c) == 0xAC) c = ' ';
    name.Append(piece);
  }
  return !name.IsEmpty();
}

bool TRVXFitsHeader::getRefFilename(const KeywordIndex& keywords, IsoString& name) {
  return getFilename(keywords, "TRVREF", name);
}

bool TRVXFitsHeader::getTgtFilename(const KeywordIndex& keywords, IsoString& name) {
  return getFilename(keywords, "TRVTGT", name);
}

}  // namespace px
