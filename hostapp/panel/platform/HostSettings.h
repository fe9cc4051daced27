// The host's settings: integers per module and key, kept in an INI file
// ("Global/ReadSettingsInteger", "Global/WriteSettingsInteger"). Every write
// is flushed to the file at once, so values survive a crash or a restart.
// One section per module; the module's keys ("Interfaces/TRVXnml/Geometry/
// Left") keep their slashes. Not thread-safe: user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_PLATFORM_HOSTSETTINGS_H
#define TRVX_HOSTAPP_PANEL_PLATFORM_HOSTSETTINGS_H

#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace hostapp::panel {

class HostSettings {
 public:
  // The file used when none is chosen: trvxnml/settings.ini under the
  // user's configuration directory ($XDG_CONFIG_HOME, else ~/.config).
  static QString DefaultPath();

  explicit HostSettings(const QString& path);
  ~HostSettings();

  const QString& Path() const { return path_; }

  std::optional<int> ReadInteger(const QString& module, const QString& key) const;
  // False when the value could not be written to the file.
  bool WriteInteger(const QString& module, const QString& key, int value);

 private:
  QString path_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace hostapp::panel

#endif
