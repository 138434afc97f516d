// The hand-drawn motif in a tessellation file: the "motif" array, written and read back.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "scene/DrawnMotif.h"

namespace velquora {

// The value of the file's "motif" member, as the member of an object at depth 1 (two
// spaces in): an array of strokes, one a line, each {"color": "#rrggbb", "width": w,
// "points": [[x, y], ...]}, the numbers in their shortest form that reads back to the
// same double. A file writes it only for a motif with strokes.
QByteArray MotifText(const DrawnMotif& motif);

// Why the motif of a file was refused: the field ("motif[2].points[7]") and the rule.
struct MotifFieldError {
  QString field;
  QString rule;
};

// Reads `root`'s "motif" into `out`: none when the member is missing (and then `out` is
// left alone). Every stroke needs a colour "#rrggbb", a width within the line
// thickness's range and kMinStrokePoints to kMaxStrokePoints points strictly inside the
// unit disk; the motif at most kMaxMotifStrokes strokes of kMaxMotifPoints points in
// all. On failure `out` is untouched.
std::optional<MotifFieldError> ReadMotifField(const QJsonObject& root, DrawnMotif& out);

}  // namespace velquora
