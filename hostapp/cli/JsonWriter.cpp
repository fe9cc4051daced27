/*
 * Builds JSON text step by step. stack_ holds one Frame per open object or array, recording
 * whether an element has been written yet and, in an object, whether a key is due. BeforeValue
 * runs before every value to place commas and enforce key/value order. Key writes the comma and
 * the quoted key. Any misuse throws std::logic_error.
 */
#include "hostapp/cli/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace hostapp {

void JsonWriter::BeforeValue() {
  if (stack_.empty()) {
    // Only one top-level value is allowed, and non-empty text means it has already been written.
    if (!text_.empty()) throw std::logic_error("JsonWriter: a second top-level value");
    return;
  }
  Frame& f = stack_.back();
  if (f.scope == Scope::Object) {
    if (f.keyDue) throw std::logic_error("JsonWriter: a value where a key is due");
    // In an object, each value is followed by a key, and Key writes the comma that separates
    // members.
    f.keyDue = true;
    return;
  }
  if (!f.first) text_ += ',';
  f.first = false;
}

void JsonWriter::Open(Scope scope, char bracket) {
  BeforeValue();
  text_ += bracket;
  stack_.push_back({scope});
}

void JsonWriter::Close(Scope scope, char bracket) {
  // keyDue false means a key still lacks its value, so the object cannot close.
  if (stack_.empty() || stack_.back().scope != scope || !stack_.back().keyDue)
    throw std::logic_error("JsonWriter: unbalanced end");
  stack_.pop_back();
  text_ += bracket;
}

JsonWriter& JsonWriter::BeginObject() { Open(Scope::Object, '{'); return *this; }
JsonWriter& JsonWriter::EndObject() { Close(Scope::Object, '}'); return *this; }
JsonWriter& JsonWriter::BeginArray() { Open(Scope::Array, '['); return *this; }
JsonWriter& JsonWriter::EndArray() { Close(Scope::Array, ']'); return *this; }

void JsonWriter::AppendQuoted(std::string_view utf8) {
  text_ += '"';
  for (char c : utf8) {
    switch (c) {
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      case '\n': text_ += "\\n"; break;
      case '\r': text_ += "\\r"; break;
      case '\t': text_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
          text_ += buf;
        } else {
          text_ += c;
        }
    }
  }
  text_ += '"';
}

JsonWriter& JsonWriter::Key(std::string_view utf8) {
  if (stack_.empty() || stack_.back().scope != Scope::Object || !stack_.back().keyDue)
    throw std::logic_error("JsonWriter: a key outside an object");
  Frame& f = stack_.back();
  if (!f.first) text_ += ',';
  f.first = false;
  f.keyDue = false;
  AppendQuoted(utf8);
  text_ += ':';
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  AppendQuoted(utf8);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
  BeforeValue();
  text_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  // NaN and infinity have no JSON form, so they are written as null.
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  char buf[32];
  // to_chars with no format gives the shortest text that reads back as the same double: 0.1
  // becomes "0.1".
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  text_.append(buf, result.ptr);
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

}  // namespace hostapp
