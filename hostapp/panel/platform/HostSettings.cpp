#include "hostapp/panel/platform/HostSettings.h"

#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "hostapp/base/PendingFile.h"
#include "hostapp/base/RegularFile.h"
#include "hostapp/panel/platform/SettingsText.h"

namespace hostapp::panel {

namespace {

// Far beyond what a host's settings take.
constexpr uint64_t kMaxSettingsBytes = uint64_t(1) << 20;

// Reads and parses the file at `path`. Returns the problem, if any; a file
// that does not exist (or cannot, its folder missing) reads as empty.
std::string Load(const std::string& path, SettingsValues& values) {
  values.clear();
  std::string text;
  try {
    text = ReadRegularFile(path, kMaxSettingsBytes);
  } catch (const RegularFileError& e) {
    using Kind = RegularFileError::Kind;
    if (e.kind == Kind::Open && (e.code == ENOENT || e.code == ENOTDIR)) return "";
    if (e.kind == Kind::Directory) return "not a regular file";
    if (e.kind == Kind::TooLarge) return "larger than 1 MiB";
    return e.what();
  }
  return ParseSettingsText(text, values);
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
