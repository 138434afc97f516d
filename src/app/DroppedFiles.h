// The tessellation files among what is dropped on the frame.
#pragma once

#include <QStringList>

class QMimeData;

namespace velquora {

// The local .velquora files among dropped URLs. A URL's path is the name's bytes, percent
// encoded; QUrl::toLocalFile would read them as UTF-8 and lose those that are not.
QStringList SceneFilesOf(const QMimeData* data);

}  // namespace velquora
