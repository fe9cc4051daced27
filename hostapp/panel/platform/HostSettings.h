// The host's settings: integers per module and key, kept in an INI file
// ("Global/ReadSettingsInteger", "Global/WriteSettingsInteger"). One section
// per module; the module's keys ("Interfaces/TRVXnml/Geometry/Left") keep
// their slashes (SettingsText.h). Every write rewrites the file at once,
// whole (PendingFile.h): values survive a crash or a restart, and a failure
// leaves the file as it was. A file that is not a settings file this host
// can read - an image, any other text - is never written over.
// Not thread-safe: user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_PLATFORM_HOSTSETTINGS_H
#define TRVX_HOSTAPP_PANEL_PLATFORM_HOSTSETTINGS_H

#include <QString>

#include <optional>
#include <string>

namespace hostapp::panel {

class HostSettings {
 public:
  // The file used when none is chosen: trvxnml/settings.ini under the
  // user's configuration directory ($XDG_CONFIG_HOME, else ~/.config).
  static QString DefaultPath();

  // Why what is at `path` cannot be used as the settings file, in a few
  // words ("not a regular file", "larger than 1 MiB", "it is not text",
  // "line 3 is not a section, a setting or a comment", the system's reason
  // it cannot be read); empty when it can, or when nothing is there yet.
  static std::string Problem(const QString& path);

  // The settings in the file at `path`, which is read at each call: what
  // another process wrote meanwhile is seen. A file with a Problem() reads
  // as empty and is never written.
  explicit HostSettings(const QString& path);

  const QString& Path() const { return path_; }

  std::optional<int> ReadInteger(const QString& module, const QString& key) const;
  // False when the value could not be written to the file (WriteError()).
  // The file is read again first, so that what another process wrote
  // meanwhile is kept, and a file that became something else is refused.
  bool WriteInteger(const QString& module, const QString& key, int value);

  // Why the first write that failed did, in a few words; empty while every
  // write went through.
  const std::string& WriteError() const { return writeError_; }

 private:
  bool Failed(const std::string& why);

  QString path_;
  std::string writeError_;
};

}  // namespace hostapp::panel

#endif
