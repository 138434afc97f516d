// The Recent Files list: the last tessellation files opened or saved, kept in QSettings.
#include "app/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace velquora {

namespace {

constexpr const char* kSettingsKey = "recentFiles";

QSettings Settings() {
  return QSettings(QStringLiteral("Velquora"), QStringLiteral("Velquora"));
}

}  // namespace

QStringList WithRecentFile(QStringList list, const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  list.removeAll(absolute);
  list.prepend(absolute);
  while (list.size() > kRecentFileCount) list.removeLast();
  return list;
}

QStringList LoadRecentFiles() {
  QStringList list = Settings().value(QLatin1String(kSettingsKey)).toStringList();
  while (list.size() > kRecentFileCount) list.removeLast();
  return list;
}

void StoreRecentFiles(const QStringList& list) {
  Settings().setValue(QLatin1String(kSettingsKey), list);
}

}  // namespace velquora
