#include "hostapp/trvxnml/InstanceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostapp/base/NewFile.h"
#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

using Json = nlohmann::json;

constexpr char kTargetItems[] = "targetItems";
constexpr char kOutputDirectory[] = "outputDirectory";
constexpr char kOverwriteExistingFiles[] = "overwriteExistingFiles";
constexpr char kUseWeightPostfix[] = "useWeightPostfix";

[[noreturn]] void Refuse(const std::string& what) { throw InstanceFileError(what); }

// A text quoted as JSON, so that a field name with odd characters prints
// readably in a one-line message.
std::string Quoted(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TypeOf(const Json& value) {
  return value.is_number()    ? "a number"
         : value.is_boolean() ? "true or false"
         : value.is_null()    ? "null"
         : value.is_string()  ? "a string"
         : value.is_array()   ? "an array"
                              : "an object";
}

// "parse error at line L, column C" of the character at 1-based byte
// `byte` (one past the end for an unexpected end of text).
std::string Position(std::string_view text, size_t byte) {
  const size_t offset = std::min(byte == 0 ? 0 : byte - 1, text.size());
  const std::string_view before = text.substr(0, offset);
  const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "parse error at line " + std::to_string(line) + ", column " +
         std::to_string(offset - lineStart + 1);
}

// nlohmann keeps the last of repeated member names; a file that names a
// parameter twice is refused instead of silently losing one value.
Json ParseJson(std::string_view text) {
  std::vector<std::set<std::string>> names;
  auto refuseRepeats = [&names](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) names.emplace_back();
    if (event == Json::parse_event_t::object_end) names.pop_back();
    if (event == Json::parse_event_t::key && !names.back().insert(parsed.get<std::string>()).second)
      Refuse("field " + Quoted(parsed.get<std::string>()) + " is given twice");
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), refuseRepeats);
  } catch (const Json::parse_error& e) {
    // nlohmann says "[json.exception.parse_error.101] parse error at line 4,
    // column 0: ..." when the culprit is the line feed ending line 3; the
    // position is recomputed from the byte offset as the culprit's own.
    const std::string message = e.what();
    const size_t column = message.find("column ");
    const size_t cause = message.find(": ", column == std::string::npos ? 0 : column);
    Refuse(Position(text, e.byte) + ": " +
           (cause == std::string::npos ? message : message.substr(cause + 2)));
  }
}

std::u16string Text(const Json& value, const std::string& field) {
  if (!value.is_string()) Refuse(field + " must be a string, not " + TypeOf(value));
  return Utf8ToUtf16(value.get_ref<const std::string&>());
}

bool Boolean(const Json& value, const std::string& field) {
  if (!value.is_boolean()) Refuse(field + " must be true or false, not " + TypeOf(value));
  return value.get<bool>();
}

void ReadRows(const Json& rows, InstanceParameters& parameters) {
  const std::string field = Quoted(kTargetItems);
  if (!rows.is_array()) Refuse(field + " must be an array of rows, not " + TypeOf(rows));
  for (size_t i = 0; i < rows.size(); ++i) {
    const Json& row = rows[i];
    const std::string name = field + " row " + std::to_string(i + 1);
    if (!row.is_array() || row.empty() || row.size() > 2)
      Refuse(name + " must be [\"targetPath\", \"outputXnmlPath\"]");
    std::u16string target = Text(row[0], name + ": \"targetPath\"");
    std::u16string output = row.size() == 2 ? Text(row[1], name + ": \"outputXnmlPath\"") : u"";
    parameters.targetItems.emplace_back(std::move(target), std::move(output));
  }
}

std::string ErrnoText(int code) { return std::strerror(code); }

}  // namespace

InstanceParameters ParseInstanceFile(std::string_view text) {
  const Json root = ParseJson(text);
  if (!root.is_object()) Refuse("an instance file holds one JSON object, not " + TypeOf(root));
  InstanceParameters parameters;
  for (const auto& [name, value] : root.items()) {
    if (name == kTargetItems)
      ReadRows(value, parameters);
    else if (name == kOutputDirectory)
      parameters.outputDirectory = Text(value, Quoted(name));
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
  std::string out = "{\n  \"" + std::string(kTargetItems) + "\": [";
  for (size_t i = 0; i < parameters.targetItems.size(); ++i) {
    const auto& [target, output] = parameters.targetItems[i];
    out += (i == 0 ? "\n    [" : ",\n    [") + text(target) + ", " + text(output) + "]";
  }
  out += parameters.targetItems.empty() ? "],\n" : "\n  ],\n";
  out += "  \"" + std::string(kOutputDirectory) + "\": " + text(parameters.outputDirectory) + ",\n";
  out += "  \"" + std::string(kOverwriteExistingFiles) +
         "\": " + boolean(parameters.overwriteExistingFiles) + ",\n";
  out += "  \"" + std::string(kUseWeightPostfix) + "\": " + boolean(parameters.useWeightPostfix) +
         "\n}\n";
  return out;
}

InstanceParameters ReadInstanceFile(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw InstanceFileError(path + ": cannot open instance file: " + ErrnoText(errno));
  auto refuse = [&](const std::string& what) {
    ::close(fd);
    throw InstanceFileRefused(path + what);
  };
  auto tooLarge = [&](uint64_t bytes) {
    refuse(": instance file too large: " + std::to_string(bytes) + " bytes, more than " +
           std::to_string(kMaxInstanceFileBytes >> 20) + " MiB");
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) refuse(": cannot read instance file: " + ErrnoText(errno));
  if (S_ISDIR(st.st_mode)) refuse(": cannot read instance file: " + ErrnoText(EISDIR));
  if (!S_ISREG(st.st_mode)) refuse(": cannot read instance file: not a regular file");
  if (uint64_t(st.st_size) > kMaxInstanceFileBytes) tooLarge(uint64_t(st.st_size));
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      ::close(fd);
      throw InstanceFileError(path + ": cannot read instance file: " + ErrnoText(code));
    }
    text.append(buffer, size_t(n));
    // The file may grow while it is read.
    if (text.size() > kMaxInstanceFileBytes) tooLarge(text.size());
  }
  ::close(fd);
  try {
    return ParseInstanceFile(text);
  } catch (const InstanceFileError& e) {
    throw InstanceFileError(path + ": " + e.what());
  }
}

void WriteInstanceFile(const std::string& path, const InstanceParameters& parameters) {
  const std::string text = FormatInstanceFile(parameters);
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
  int code = CreateNewFile(temporary, text);
  if (code == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
    code = errno;
    ::unlink(temporary.c_str());
  }
  if (code != 0) throw InstanceFileError(path + ": cannot write instance file: " + ErrnoText(code));
}

}  // namespace hostapp
