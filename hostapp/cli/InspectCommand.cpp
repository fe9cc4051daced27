#include "hostapp/cli/InspectCommand.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "hostapp/base/RegularFile.h"
#include "hostapp/base/TextCodec.h"
#include "hostapp/cli/ExitStatus.h"
#include "hostapp/cli/XnmlSummary.h"
#include "hostapp/xnml/XnmlReader.h"

namespace hostapp {

namespace {

// What a file that is not XNML looks like, from its first bytes.
std::string LooksLike(std::string_view head) {
  struct Signature {
    std::string_view bytes;
    const char* what;
  };
  static constexpr Signature kSignatures[] = {
      {"XISF0100", "an XISF image"},
      {"SIMPLE  =", "a FITS image"},
      {"\x89PNG", "a PNG image"},
      {"\xFF\xD8\xFF", "a JPEG image"},
      {std::string_view("II*\0", 4), "a TIFF image"},
      {std::string_view("MM\0*", 4), "a TIFF image"},
  };
  for (const Signature& s : kSignatures)
    if (head.starts_with(s.bytes)) return std::string("it starts like ") + s.what;
  // XNML is XML: after a byte order mark and blanks comes '<'.
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  const size_t first = head.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && head[first] != '<') return "it is not XML text";
  return std::string();
}

// Why `path` cannot be inspected at all, before its text is read; empty
// when it may be an XNML file.
std::string NotXnml(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "is a folder, not an XNML file";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  const std::string head = ReadFileHead(path, 64);
  if (head.empty()) return std::string();  // the reader says what is wrong
  const std::string like = LooksLike(head);
  return like.empty() ? std::string() : "not an XNML file: " + like;
}

}  // namespace

int RunInspect(const InspectOptions& options, std::ostream& out, std::ostream& err) {
  int status = kExitOk;
  for (const std::string& path : options.files) {
    std::string error = NotXnml(path);
    if (error.empty()) {
      try {
        const XnmlSummary summary = Summarize(path, ReadXnmlFile(path));
        if (options.json)
          WriteSummaryJson(summary, out);
        else
          WriteSummaryText(summary, out);
        continue;
      } catch (const XnmlError& e) {
        error = std::string("damaged XNML file: ") + e.what();
      }
    }
    if (options.json) WriteErrorJson(path, error, out);
    status = Fail(err, EscapeControlCharacters(path + ": " + error), kExitFailed);
  }
  return status;
}

}  // namespace hostapp
