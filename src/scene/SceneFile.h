// The .velquora tessellation file: a Scene as JSON, written and read back field for field.
#pragma once

#include <QByteArray>
#include <QString>

#include "scene/Scene.h"

namespace velquora {

inline constexpr const char* kSceneFileSuffix = "velquora";  // without the dot
inline constexpr const char* kSceneFormatName = "velquora-tessellation";
inline constexpr int kSceneFormatVersion = 1;
// Larger files are refused before they are read: a scene takes about 1 kB.
inline constexpr qint64 kMaxSceneFileBytes = 1 << 20;

// The file's text: UTF-8 JSON with two-space indents, every field of the scene, the
// doubles in their shortest form that reads back to the same value. The row is written
// only while the coefficients are its own (a click leaves the row and moves the point),
// else null, so that the file reads back to the coefficients drawn.
// A picture's path is written relative to `directory` (the file's folder) when one is given.
QByteArray SceneToJson(const Scene& scene, const QString& directory = {});

// Reads a file's bytes. Every field is checked: types, the controls' ranges, a view
// inside the disk. Unknown fields are ignored and missing ones keep a new window's
// values. A "truncation" row gives the coefficients, as selecting it does; "coefficients"
// count only with a null row (or none, where they differ from a new window's row). On
// failure `out` is untouched and `error` holds one line naming `name` (the file) and the
// field. A file read all the same but not as written (coefficients that disagree with
// its row) leaves one line naming the file in `warning`, else an empty one.
// A picture's relative path is taken from `directory`. A missing or changed picture is a
// warning too: the scene is read without it.
bool SceneFromJson(const QByteArray& bytes, const QString& name, Scene& out, QString* error,
                   QString* warning = nullptr, const QString& directory = {});

// The file at `path` through SceneFromJson; a folder, a missing or unreadable file and
// one over kMaxSceneFileBytes are refused with a message naming it.
bool LoadSceneFile(const QString& path, Scene& out, QString* error, QString* warning = nullptr);

// Writes the scene's file; nothing is left behind on failure, and `error` says why.
bool SaveSceneFile(const QString& path, const Scene& scene, QString* error);

}  // namespace velquora
