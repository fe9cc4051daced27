#include "hostapp/panel/platform/HostSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace hostapp::panel {

namespace {

QString FullKey(const QString& module, const QString& key) { return module + "/" + key; }

}  // namespace

QString HostSettings::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/trvxnml/settings.ini";
}

HostSettings::HostSettings(const QString& path)
    : path_(path), settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

HostSettings::~HostSettings() = default;

std::optional<int> HostSettings::ReadInteger(const QString& module, const QString& key) const {
  const QVariant v = settings_->value(FullKey(module, key));
  bool ok = false;
  const int value = v.toInt(&ok);
  if (!v.isValid() || !ok) return std::nullopt;
  return value;
}

bool HostSettings::WriteInteger(const QString& module, const QString& key, int value) {
  settings_->setValue(FullKey(module, key), value);
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace hostapp::panel
