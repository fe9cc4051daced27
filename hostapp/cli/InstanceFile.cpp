/*
 * Reads and writes instance files. ReadInstanceFile parses the whole file with ParseJson, checks
 * each member's kind with Expect, and stores the values as UTF-16 in InstanceParameters. Any
 * JsonError is rethrown as InstanceFileError, prefixed with the path. WriteInstanceFile builds the
 * same shape with JsonWriter.
 */
#include "hostapp/cli/InstanceFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "hostapp/cli/Json.h"
#include "hostapp/cli/JsonWriter.h"
#include "hostapp/services/TextConversion.h"

namespace hostapp {

namespace {

// Returns `v` so the check can feed straight into reading the member.
const JsonValue& Expect(const JsonValue& v, JsonValue::Kind kind, const std::string& what) {
  if (v.kind != kind) throw JsonError(what + " has the wrong type");
  return v;
}

}  // namespace

std::u16string AbsolutePath(const std::string& path) {
  // The module expects absolute target paths; relative ones are taken
  // against the working directory, as the user typed them.
  if (path.empty() || path[0] == '/') return Utf8ToUtf16(path);
  char cwd[4096];
  // If getcwd fails, the path is passed on relative, as typed.
  if (::getcwd(cwd, sizeof(cwd)) == nullptr) return Utf8ToUtf16(path);
  return Utf8ToUtf16(std::string(cwd) + "/" + path);
}

void ReadInstanceFile(const std::string& path, InstanceParameters& p) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InstanceFileError(path + ": cannot open instance file: " + std::strerror(errno));
  std::stringstream text;
  // The whole file is read into memory before parsing.
  text << in.rdbuf();
  try {
    JsonValue root = ParseJson(text.str());
    Expect(root, JsonValue::Kind::Object, "the instance");
    if (const JsonValue* items = root.Find("targetItems")) {
      for (const JsonValue& row : Expect(*items, JsonValue::Kind::Array, "targetItems").array) {
        Expect(row, JsonValue::Kind::Array, "a targetItems row");
        if (row.array.empty() || row.array.size() > 2)
          throw JsonError("a targetItems row needs 1 or 2 paths");
        std::u16string target =
            AbsolutePath(Expect(row.array[0], JsonValue::Kind::String, "targetPath").string);
        // A one-path row leaves the output empty. Unlike the target, an output path is not made
        // absolute here.
        std::u16string output;
        if (row.array.size() == 2)
          output =
              Utf8ToUtf16(Expect(row.array[1], JsonValue::Kind::String, "outputXnmlPath").string);
        // Appended after any rows already in `p`, so file rows come before targets added later.
        p.targetItems.emplace_back(std::move(target), std::move(output));
      }
    }
    // An absent member leaves `p`'s value untouched, so callers must set defaults beforehand.
    if (const JsonValue* v = root.Find("outputDirectory"))
      p.outputDirectory =
          Utf8ToUtf16(Expect(*v, JsonValue::Kind::String, "outputDirectory").string);
    if (const JsonValue* v = root.Find("overwriteExistingFiles"))
      p.overwriteExistingFiles =
          Expect(*v, JsonValue::Kind::Bool, "overwriteExistingFiles").boolean;
    if (const JsonValue* v = root.Find("useWeightPostfix"))
      p.useWeightPostfix = Expect(*v, JsonValue::Kind::Bool, "useWeightPostfix").boolean;
  } catch (const JsonError& e) {
    // Parse errors and type errors alike reach the caller with the path first.
    throw InstanceFileError(path + ": " + e.what());
  }
}

void WriteInstanceFile(const std::string& path, const InstanceParameters& p) {
  JsonWriter w;
  w.BeginObject().Key("targetItems").BeginArray();
  for (const auto& [target, output] : p.targetItems)
    w.BeginArray().String(Utf16ToUtf8(target)).String(Utf16ToUtf8(output)).EndArray();
  w.EndArray()
      .Key("outputDirectory").String(Utf16ToUtf8(p.outputDirectory))
      .Key("overwriteExistingFiles").Bool(p.overwriteExistingFiles)
      .Key("useWeightPostfix").Bool(p.useWeightPostfix)
      .EndObject();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << w.Text() << '\n';
  // A failed open leaves the stream failed too, so this one check reports both an unopened file
  // and a failed write.
  if (!out.flush())
    throw InstanceFileError(path + ": cannot write instance file: " + std::strerror(errno));
}

}  // namespace hostapp
