#include "hostapp/trvxnml/JsonText.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace hostapp {

namespace {

using Json = nlohmann::json;

// "parse error at line L, column C" of the byte at 1-based `byte` (one past
// the end for an unexpected end of text).
std::string Position(std::string_view text, size_t byte) {
  const size_t offset = std::min(byte == 0 ? 0 : byte - 1, text.size());
  const std::string_view before = text.substr(0, offset);
  const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "parse error at line " + std::to_string(line) + ", column " +
         std::to_string(offset - lineStart + 1);
}

// The 1-based byte of the bracket that opens level `depth` + 1, outside
// strings; 0 when the text never nests that deep.
size_t DeeperThan(std::string_view text, size_t depth) {
  size_t level = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++level > depth) return i + 1;
    } else if ((c == ']' || c == '}') && level > 0) {
      --level;
    }
  }
  return 0;
}

// Shown in a message: a number's text, shortened when very long.
std::string Shown(const std::string& token) {
  return token.size() <= 40 ? token : token.substr(0, 40) + "...";
}

// Builds the document from the parser's events. nlohmann's own document
// parser throws for a number beyond a double's range without a position,
// and keeps the last of repeated member names.
class DocumentBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit DocumentBuilder(std::string_view text) : text_(text) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(number_integer_t value) { return Add(value); }
  bool number_unsigned(number_unsigned_t value) { return Add(value); }
  bool number_float(number_float_t value, const string_t&) { return Add(value); }
  bool string(string_t& value) { return Add(std::move(value)); }
  bool binary(binary_t& value) { return Add(Json::binary(std::move(value))); }

  bool start_object(std::size_t) {
    names_.emplace_back();
    return Open(Json::object());
  }
  bool key(string_t& name) {
    if (!names_.back().insert(name).second)
      throw JsonTextError("field " +
                          Json(name).dump(-1, ' ', false, Json::error_handler_t::replace) +
                          " is given twice");
    key_ = name;
    return true;
  }
  bool end_object() {
    names_.pop_back();
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() {
    open_.pop_back();
    return true;
  }

  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) {
    // A number out of range: `position` is its last byte.
    if (error.id == 406)
      throw JsonTextError(Position(text_, position + 1 - std::min(position, token.size())) +
                          ": number out of range: " + Shown(token));
    // nlohmann says "[json.exception.parse_error.101] parse error at line 4,
    // column 0: ..." when the culprit is the line feed ending line 3; the
    // position is recomputed from the byte offset as the culprit's own.
    const std::string message = error.what();
    const size_t column = message.find("column ");
    const size_t cause = message.find(": ", column == std::string::npos ? 0 : column);
    throw JsonTextError(Position(text_, position) + ": " +
                        (cause == std::string::npos ? message : message.substr(cause + 2)));
  }

  Json Take() { return std::move(root_); }

 private:
  // The value's place: the root, the open array's end or the open object's
  // member named last. The open containers stay where they are, as nothing
  // is added to a container while one inside it is open.
  Json& Place(Json value) {
    if (open_.empty()) return root_ = std::move(value);
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return parent.back();
    }
    return parent[key_] = std::move(value);
  }
  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json container) {
    if (open_.size() == kMaxJsonDepth)
      throw JsonTextError(Position(text_, DeeperThan(text_, kMaxJsonDepth)) +
                          ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    open_.push_back(&Place(std::move(container)));
    return true;
  }

  std::string_view text_;
  Json root_;
  std::vector<Json*> open_;
  std::vector<std::set<std::string>> names_;
  std::string key_;
};

}  // namespace

Json ParseJsonText(std::string_view text) {
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    throw JsonTextError(Position(text, nul + 1) + ": unexpected NUL byte");
  DocumentBuilder builder(text);
  Json::sax_parse(text.begin(), text.end(), &builder);
  return builder.Take();
}

}  // namespace hostapp
