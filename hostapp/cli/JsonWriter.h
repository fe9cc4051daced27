// Writes one JSON value as compact UTF-8 text on one line, object members in
// the order they are given: the panel's `state` lines and instance files.
// Misuse (a value where a key is due, unbalanced ends) is a programming
// error and throws std::logic_error.
#ifndef TRVX_HOSTAPP_CLI_JSONWRITER_H
#define TRVX_HOSTAPP_CLI_JSONWRITER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostapp {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view utf8);

  JsonWriter& String(std::string_view utf8);
  JsonWriter& Bool(bool value);
  JsonWriter& Int(int64_t value);
  // Finite numbers in their shortest exact form; others are written as null.
  JsonWriter& Number(double value);
  JsonWriter& Null();

  // The text so far; complete once every object and array is closed.
  const std::string& Text() const { return text_; }
  bool Complete() const { return stack_.empty() && !text_.empty(); }

 private:
  enum class Scope { Object, Array };
  struct Frame {
    Scope scope;
    bool first = true;
    bool keyDue = true;  // objects: a key comes next
  };
  void BeforeValue();
  void Open(Scope scope, char bracket);
  void Close(Scope scope, char bracket);
  void AppendQuoted(std::string_view utf8);

  std::string text_;
  std::vector<Frame> stack_;
};

}  // namespace hostapp

#endif
