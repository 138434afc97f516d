// The tessellation files among dropped URLs, their names kept as bytes.
#include "app/DroppedFiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "platform/FileName.h"
#include "scene/SceneFile.h"

namespace velquora {

// Filters a drop down to the local files whose last suffix equals kSceneFileSuffix, case included,
// in the order they were dropped; null data gives an empty list.
QStringList SceneFilesOf(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls()) {
    // A URL that is not local becomes an empty path, which the test below rejects.
    const QString path = url.isLocalFile() ? FileNameFromBytes(QByteArray::fromPercentEncoding(
                                                 url.path(QUrl::FullyEncoded).toLatin1()))
                                           : QString();
    if (!path.isEmpty() && QFileInfo(path).suffix() == QLatin1String(kSceneFileSuffix)) {
      paths.append(path);
    }
  }
  return paths;
}

}  // namespace velquora
