/*
 * Lists the image files that the host can read in a folder. ReadableImageFiles turns the path into
 * an absolute one with FullPath, and then Scan reads the directory with opendir and readdir. Scan
 * keeps each non-directory entry whose extension HasImageReader accepts. It collects
 * subdirectories and, when the scan is recursive, enters them only after closing the current
 * directory, so their files follow the directory's own.
 */
#include "hostapp/services/ImageFolder.h"

#include <dirent.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string_view>

#include "hostapp/base/TextCodec.h"
#include "hostapp/services/ImageFormats.h"

namespace hostapp {

namespace {

// Custom deleter, so the directory stream closes on every return path of Scan.
struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

// Starts with 4096 bytes and doubles the buffer while getcwd fails with ERANGE; any other failure
// gives "/".
std::string WorkingDirectory() {
  std::string buffer(4096, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  // Building the result from c_str() cuts the string at the first NUL and drops the unused buffer
  // space.
  return buffer.c_str();
}

void Scan(const std::string& dir, bool recursive, std::vector<std::string>& files) {
  std::unique_ptr<DIR, DirCloser> handle(::opendir(dir.c_str()));
  if (!handle) return;
  std::vector<std::string> subdirectories;
  const std::string prefix = dir.ends_with('/') ? dir : dir + "/";
  while (const dirent* entry = ::readdir(handle.get())) {
    const std::string_view name(entry->d_name);
    // Skipping "." and ".." keeps the recursion from looping. Names that are not UTF-8 are skipped
    // because each path is converted to UTF-16 for the extension check.
    if (name == "." || name == ".." || !IsValidUtf8(name)) continue;
    const std::string path = prefix + std::string(name);
    struct stat st {};
    // lstat does not follow links, so a link to a directory is not S_ISDIR and is judged by its
    // own name like a file. An entry that vanished fails here and is skipped.
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (recursive) subdirectories.push_back(path);
      continue;
    }
    if (HasImageReader(ImageExtension(Utf8ToUtf16(path)))) files.push_back(path);
  }
  // Closing before recursing keeps at most one directory stream open at any depth.
  handle.reset();
  for (const std::string& sub : subdirectories) Scan(sub, recursive, files);
}

}  // namespace

// Splits on '/', drops empty and "." parts, and pops one part for each "..", ignoring ".." at the
// root. Example: with working directory "/home/u", the path "a/../b//./c" gives "/home/u/b/c", and
// "/.." gives "/".
std::string FullPath(const std::string& path) {
  const std::string absolute = path.starts_with('/') ? path : WorkingDirectory() + "/" + path;
  std::vector<std::string_view> parts;
  const std::string_view v(absolute);
  for (size_t i = 0; i < v.size();) {
    size_t j = v.find('/', i);
    if (j == std::string_view::npos) j = v.size();
    const std::string_view part = v.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    // At the last part j is v.size(), so i becomes v.size() + 1 and the loop ends.
    i = j + 1;
  }
  std::string out;
  for (const std::string_view part : parts) (out += '/') += part;
  return out.empty() ? "/" : out;
}

std::vector<std::string> ReadableImageFiles(const std::string& directory, bool recursive) {
  std::vector<std::string> files;
  Scan(FullPath(directory), recursive, files);
  return files;
}

}  // namespace hostapp
