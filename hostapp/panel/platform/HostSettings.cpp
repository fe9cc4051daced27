#include "hostapp/panel/platform/HostSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "hostapp/base/PendingFile.h"
#include "hostapp/panel/platform/SettingsText.h"

namespace hostapp::panel {

namespace {

// Far beyond what a host's settings take.
constexpr off_t kMaxSettingsBytes = off_t(1) << 20;

// Reads and parses the file at `path`. Returns the problem, if any; a file
// that does not exist (or cannot, its folder missing) reads as empty.
std::string Load(const std::string& path, SettingsValues& values) {
  values.clear();
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? "" : std::strerror(errno);
  struct stat st {};
  std::string problem;
  if (::fstat(fd, &st) != 0) problem = std::strerror(errno);
  else if (!S_ISREG(st.st_mode)) problem = "not a regular file";
  else if (st.st_size > kMaxSettingsBytes) problem = "larger than 1 MiB";
  std::string text;
  char buffer[65536];
  while (problem.empty()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = std::strerror(errno);
    else if (text.append(buffer, size_t(n)).size() > size_t(kMaxSettingsBytes))
      problem = "larger than 1 MiB";
  }
  ::close(fd);
  return problem.empty() ? ParseSettingsText(text, values) : problem;
}

// A name the file can hold on its line and read back as the same.
bool Writable(const std::string& name, const char* forbidden) {
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || std::strchr(forbidden, c) != nullptr) return false;
  return !name.empty();
}

}  // namespace

QString HostSettings::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/trvxnml/settings.ini";
}

std::string HostSettings::Problem(const QString& path) {
  SettingsValues values;
  return Load(path.toStdString(), values);
}

HostSettings::HostSettings(const QString& path) : path_(path) {}

std::optional<int> HostSettings::ReadInteger(const QString& module, const QString& key) const {
  // Read afresh: another process, or another object on the same file, may
  // have written it since.
  SettingsValues values;
  if (!Load(path_.toStdString(), values).empty()) return std::nullopt;
  const auto section = values.find(module.toStdString());
  if (section == values.end()) return std::nullopt;
  const auto value = section->second.find(key.toStdString());
  if (value == section->second.end()) return std::nullopt;
  bool ok = false;
  const int number = QString::fromStdString(value->second).toInt(&ok);
  if (!ok) return std::nullopt;
  return number;
}

bool HostSettings::WriteInteger(const QString& module, const QString& key, int value) {
  const std::string path = path_.toStdString(), section = module.toStdString(),
                    name = key.toStdString();
  if (!Writable(section, "[]") || !Writable(name, "=;#["))
    return Failed("the setting " + section + "/" + name + " has no name a settings file can hold");
  SettingsValues current;
  if (const std::string problem = Load(path, current); !problem.empty())
    return Failed("not a settings file any more: " + problem);
  current[section][name] = std::to_string(value);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  try {
    WriteWholeFile(path, FormatSettingsText(current));
  } catch (const FileWriteError& e) {
    return Failed(e.Cause());
  }
  return true;
}

bool HostSettings::Failed(const std::string& why) {
  if (writeError_.empty()) writeError_ = why;
  return false;
}

}  // namespace hostapp::panel
