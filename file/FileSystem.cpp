// Existence tests and file identity.
#include <sys/stat.h>
#include <unistd.h>

#include "file/File.h"

namespace px {

namespace {

// Status of an existing, accessible path; false on any system failure. A
// NUL would end the name early at the system's call, so no such file exists.
bool Status(const String& path, struct stat& st) {
  std::string utf8 = File::FullPath(path).ToStdUTF8();
  if (utf8.find('\0') != std::string::npos) return false;
  return ::access(utf8.c_str(), F_OK) == 0 && ::stat(utf8.c_str(), &st) == 0;
}

}  // namespace

bool File::Exists(const String& path) {
  String p = path.Trimmed();
  if (p.IsEmpty()) throw Error("Invalid or empty file name", String());
  struct stat st;
  return Status(p, st) && S_ISREG(st.st_mode);
}

bool File::DirectoryExists(const String& path) {
  String p = path.Trimmed();
  if (p.Length() >= 2 && p.EndsWith(u'/')) p = p.Left(p.Length() - 1);
  if (p.IsEmpty()) throw Error("Invalid or empty directory name", String());
  struct stat st;
  return Status(p, st) && S_ISDIR(st.st_mode);
}

bool File::IsSameFile(const String& a, const String& b) {
  std::string pa = a.ToStdUTF8(), pb = b.ToStdUTF8();
  if (pa.empty() || pb.empty() || pa.find('\0') != std::string::npos ||
      pb.find('\0') != std::string::npos)
    return false;
  struct stat sa, sb;
  return ::stat(pa.c_str(), &sa) == 0 && ::stat(pb.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace px
