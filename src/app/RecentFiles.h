// The Recent Files list: the last tessellation files opened or saved, kept in QSettings.
#pragma once

#include <QString>
#include <QStringList>

namespace velquora {

inline constexpr int kRecentFileCount = 8;

// `path` first (made absolute), without an older entry of it, at most kRecentFileCount.
QStringList WithRecentFile(QStringList list, const QString& path);

// The stored list (QSettings "Velquora"/"Velquora"), most recent first.
QStringList LoadRecentFiles();
void StoreRecentFiles(const QStringList& list);

}  // namespace velquora
