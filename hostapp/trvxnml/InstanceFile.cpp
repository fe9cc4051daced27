/*
 * Converts between instance file text and InstanceParameters, and reads or writes such files on
 * disk. ParseInstanceFile leaves syntax to ParseJsonText, then checks each top-level field by name
 * with helpers whose failures all go through Refuse as one-line InstanceFileError messages naming
 * the field. FormatInstanceFile builds the text by hand so that each target row sits on one line,
 * in a form ParseInstanceFile reads back. ReadInstanceFile and WriteInstanceFile wrap the file
 * access and put the path in front of every message.
 */
#include "hostapp/trvxnml/InstanceFile.h"

#include <nlohmann/json.hpp>

#include "hostapp/base/PendingFile.h"
#include "hostapp/base/RegularFile.h"
#include "hostapp/base/TextCodec.h"
#include "hostapp/trvxnml/JsonText.h"

namespace hostapp {

namespace {

using Json = nlohmann::json;

constexpr char kTargetItems[] = "targetItems";
constexpr char kOutputDirectory[] = "outputDirectory";
constexpr char kOverwriteExistingFiles[] = "overwriteExistingFiles";
constexpr char kUseWeightPostfix[] = "useWeightPostfix";

// [[noreturn]] lets the helpers below reach their return statement only when the value passed its
// check.
[[noreturn]] void Refuse(const std::string& what) { throw InstanceFileError(what); }

// A text quoted as JSON, so that a field name with odd characters prints
// readably in a one-line message.
std::string Quoted(const std::string& text) {
  // Compact, with ensure_ascii off so non-ASCII UTF-8 stays as written, and invalid UTF-8 replaced
  // rather than thrown on: Quoted("a\"b") gives "a\"b" with the inner quote escaped and the whole
  // wrapped in quotes.
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The last branch covers every kind not tested before it.
std::string TypeOf(const Json& value) {
  return value.is_number()    ? "a number"
         : value.is_boolean() ? "true or false"
         : value.is_null()    ? "null"
         : value.is_string()  ? "a string"
         : value.is_array()   ? "an array"
                              : "an object";
}

// Converts only after the type check, because get_ref throws for a value that does not hold a
// string.
std::u16string Text(const Json& value, const std::string& field) {
  if (!value.is_string()) Refuse(field + " must be a string, not " + TypeOf(value));
  return Utf8ToUtf16(value.get_ref<const std::string&>());
}

// A NUL would end the name early at the system's call, naming another file.
std::u16string PathText(const Json& value, const std::string& field) {
  std::u16string path = Text(value, field);
  if (path.find(u'\0') != std::u16string::npos)
    Refuse(field + " is not a valid file name: it holds a NUL character");
  return path;
}

bool Boolean(const Json& value, const std::string& field) {
  if (!value.is_boolean()) Refuse(field + " must be true or false, not " + TypeOf(value));
  return value.get<bool>();
}

void ReadRows(const Json& rows, InstanceParameters& parameters) {
  // Row numbers in messages are 1-based, e.g. "\"targetItems\" row 2: \"targetPath\" must be a
  // string, not a number".
  const std::string field = Quoted(kTargetItems);
  if (!rows.is_array()) Refuse(field + " must be an array of rows, not " + TypeOf(rows));
  for (size_t i = 0; i < rows.size(); ++i) {
    const Json& row = rows[i];
    const std::string name = field + " row " + std::to_string(i + 1);
    // One or two elements are accepted; a one-element row such as ["/a.xisf"] becomes ("/a.xisf",
    // ""), so the output name is derived.
    if (!row.is_array() || row.empty() || row.size() > 2)
      Refuse(name + " must be [\"targetPath\", \"outputXnmlPath\"]");
    std::u16string target = PathText(row[0], name + ": \"targetPath\"");
    std::u16string output =
        row.size() == 2 ? PathText(row[1], name + ": \"outputXnmlPath\"") : u"";
    // Rows are appended; the JSON layer refuses a repeated field, so this runs at most once per
    // parse.
    parameters.targetItems.emplace_back(std::move(target), std::move(output));
  }
}

}  // namespace

InstanceParameters ParseInstanceFile(std::string_view text) {
  Json root;
  try {
    root = ParseJsonText(text);
  } catch (const JsonTextError& e) {
    // The JSON layer's message, already one line with its position, passes through unchanged as an
    // InstanceFileError.
    Refuse(e.what());
  }
  if (!root.is_object()) Refuse("an instance file holds one JSON object, not " + TypeOf(root));
  InstanceParameters parameters;
  // Fields may come in any order; one left out keeps the default from InstanceParameters.
  // usePSFScaleSNR and version fall to the unknown-field branch.
  for (const auto& [name, value] : root.items()) {
    if (name == kTargetItems)
      ReadRows(value, parameters);
    else if (name == kOutputDirectory)
      parameters.outputDirectory = PathText(value, Quoted(name));
    else if (name == kOverwriteExistingFiles)
      parameters.overwriteExistingFiles = Boolean(value, Quoted(name));
    else if (name == kUseWeightPostfix)
      parameters.useWeightPostfix = Boolean(value, Quoted(name));
    else
      Refuse("unknown field " + Quoted(name) +
             " (the fields are targetItems, outputDirectory, "
             "overwriteExistingFiles and useWeightPostfix)");
  }
  return parameters;
}

std::string FormatInstanceFile(const InstanceParameters& parameters) {
  auto text = [](const std::u16string& s) { return Quoted(Utf16ToUtf8(s)); };
  auto boolean = [](bool b) { return std::string(b ? "true" : "false"); };
  // Every row is written with both elements, even an empty output, and every field is always
  // present, so parsing the result reproduces the four writable parameters.
  std::string out = "{\n  \"" + std::string(kTargetItems) + "\": [";
  for (size_t i = 0; i < parameters.targetItems.size(); ++i) {
    const auto& [target, output] = parameters.targetItems[i];
    out += (i == 0 ? "\n    [" : ",\n    [") + text(target) + ", " + text(output) + "]";
  }
  // An empty list closes on the same line, giving "\"targetItems\": [],"; otherwise the bracket
  // goes on its own indented line.
  out += parameters.targetItems.empty() ? "],\n" : "\n  ],\n";
  out += "  \"" + std::string(kOutputDirectory) + "\": " + text(parameters.outputDirectory) + ",\n";
  out += "  \"" + std::string(kOverwriteExistingFiles) +
         "\": " + boolean(parameters.overwriteExistingFiles) + ",\n";
  out += "  \"" + std::string(kUseWeightPostfix) + "\": " + boolean(parameters.useWeightPostfix) +
         "\n}\n";
  return out;
}

// Open and Read failures become InstanceFileError; TooLarge and every other kind become
// InstanceFileRefused. The limit in the message is 64 MiB, kMaxInstanceFileBytes shifted right by
// 20.
InstanceParameters ReadInstanceFile(const std::string& path) {
  std::string text;
  try {
    text = ReadRegularFile(path, kMaxInstanceFileBytes);
  } catch (const RegularFileError& e) {
    using Kind = RegularFileError::Kind;
    switch (e.kind) {
      case Kind::Open: throw InstanceFileError(path + ": cannot open instance file: " + e.what());
      case Kind::Read: throw InstanceFileError(path + ": cannot read instance file: " + e.what());
      case Kind::TooLarge:
        throw InstanceFileRefused(path + ": instance file too large: " + e.what() +
                                  ", more than " + std::to_string(kMaxInstanceFileBytes >> 20) +
                                  " MiB");
      default: throw InstanceFileRefused(path + ": cannot read instance file: " + e.what());
    }
  }
  try {
    return ParseInstanceFile(text);
  } catch (const InstanceFileError& e) {
    // Prefixes the path, e.g. "/in.json: unknown field ...".
    throw InstanceFileError(path + ": " + e.what());
  }
}

void WriteInstanceFile(const std::string& path, const InstanceParameters& parameters) {
  try {
    WriteWholeFile(path, FormatInstanceFile(parameters));
  } catch (const FileWriteError& e) {
    // The text is fully formatted before WriteWholeFile is called, so a formatting exception never
    // reaches the file.
    throw InstanceFileError(path + ": cannot write instance file: " + e.Cause());
  }
}

}  // namespace hostapp
