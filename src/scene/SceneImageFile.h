// The "image" member of a .velquora file: the picture's path relative to the file, its SHA-256,
// mapping and placement.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "scene/Scene.h"

namespace velquora {

// The lowercase hex SHA-256 of a file's bytes; none when it cannot be read, is not a
// regular file or is larger than any picture (1 GB).
std::optional<QByteArray> FileSha256(const QString& path);

// The member's JSON text at the file's first level of indentation; the path is written
// relative to `directory` (the file's folder), or as it is when that is empty. Callers
// write it only when the scene has a picture, so that other files stay as they were.
QByteArray SceneImageText(const SceneImage& image, const QString& directory);

// The outcome of reading the member: a refused file (`field` and `rule`, as the other
// fields' failures), or a warning to show, or neither.
struct SceneImageRead {
  bool ok = true;
  QString field;
  QString rule;
  QString warning;
};

// Reads "image" from `root` into scene.image; a relative path is taken from
// `directory`. A picture that is missing or whose SHA-256 is not the one written is
// left out with a warning naming it, and the "image" fill falls back to none.
SceneImageRead ReadSceneImage(const QJsonObject& root, const QString& directory, Scene& scene);

}  // namespace velquora
