// The "motif" array of a tessellation file: its text and its checked reading.
#include "scene/MotifFile.h"

#include <QJsonArray>
#include <QJsonValue>
#include <cmath>

#include "graphics/QtColor.h"
#include "scene/JsonText.h"
#include "scene/SettingLimits.h"

namespace velquora {

namespace {

// Writes a motif as a JSON array and reads one back under checks. Reading descends from the array
// to a stroke and then to its width and points, each level extending the field name that a refusal
// carries. An empty optional means success, and the first refusal is returned straight up. The
// strokes gather in a local motif, which replaces the caller's only after the total of points has
// passed too.
constexpr const char* kMotifKey = "motif";

// Builds the object by hand on one line: the points (0, 0) and (0.5, 0.25) come out as [[0, 0],
// [0.5, 0.25]].
QByteArray StrokeText(const MotifStroke& stroke) {
  QByteArray out = "{\"color\": \"" + HexOf(stroke.color).toLatin1() +
                   "\", \"width\": " + QByteArray::number(stroke.width) + ", \"points\": [";
  for (std::size_t k = 0; k < stroke.points.size(); ++k) {
    const Point z = stroke.points[k];
    out += (k > 0 ? ", [" : "[") + NumberText(z.re) + ", " + NumberText(z.im) + ']';
  }
  return out + "]}";
}

std::optional<MotifFieldError> Refused(const QString& field, const QString& rule) {
  return MotifFieldError{field, rule};
}

// The width is required: a missing member is undefined, so it is no double and is refused as one
// of the wrong type.
std::optional<MotifFieldError> ReadWidth(const QJsonValue& value, const QString& field, int& out) {
  const double d = value.toDouble();
  if (!value.isDouble()) return Refused(field, QStringLiteral("expected an integer"));
  if (std::trunc(d) != d || d < kMinLineThickness || d > kMaxLineThickness) {
    return Refused(field, QStringLiteral("%1 is not an integer in %2..%3")
                              .arg(QString::fromLatin1(NumberText(d)))
                              .arg(kMinLineThickness)
                              .arg(kMaxLineThickness));
  }
  out = static_cast<int>(d);
  return std::nullopt;
}

// Appends to `out`, which has to come in empty, and may leave it partly filled on a refusal;
// ReadMotifField then drops the whole motif.
std::optional<MotifFieldError> ReadPoints(const QJsonValue& value, const QString& field,
                                          std::vector<Point>& out) {
  const QJsonArray array = value.toArray();
  if (!value.isArray() || array.size() < kMinStrokePoints || array.size() > kMaxStrokePoints) {
    return Refused(field, QStringLiteral("expected %1 to %2 points [x, y]")
                              .arg(kMinStrokePoints)
                              .arg(kMaxStrokePoints));
  }
  out.reserve(static_cast<std::size_t>(array.size()));
  for (qsizetype k = 0; k < array.size(); ++k) {
    const QString at = QStringLiteral("%1[%2]").arg(field).arg(k);
    const QJsonArray pair = array[k].toArray();
    if (!array[k].isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble()) {
      return Refused(at, QStringLiteral("expected 2 numbers"));
    }
    const Point z{pair[0].toDouble(), pair[1].toDouble()};
    // The rim itself is refused: (1, 0) sums to 1, while (0.6, 0.7) sums to 0.85 and passes.
    // Squares that overflow to infinity fail as well.
    if (!(z.re * z.re + z.im * z.im < 1.0)) {
      return Refused(at, QStringLiteral("(%1, %2) lies outside the unit disk")
                             .arg(QString::fromLatin1(NumberText(z.re)),
                                  QString::fromLatin1(NumberText(z.im))));
    }
    out.push_back(z);
  }
  return std::nullopt;
}

// Checks the colour, the width and the points in that order, so a stroke with several faults is
// reported for the first of these.
std::optional<MotifFieldError> ReadStroke(const QJsonValue& value, const QString& field,
                                          MotifStroke& out) {
  if (!value.isObject()) return Refused(field, QStringLiteral("expected an object"));
  const QJsonObject object = value.toObject();
  const QJsonValue color = object.value(QLatin1String("color"));
  const std::optional<Color> read = ColorFromHex(color.toString());
  if (!color.isString() || !read) {
    return Refused(field + QStringLiteral(".color"),
                   QStringLiteral("expected a colour \"#rrggbb\""));
  }
  out.color = *read;
  if (auto bad = ReadWidth(object.value(QLatin1String("width")), field + QStringLiteral(".width"),
                           out.width)) {
    return bad;
  }
  return ReadPoints(object.value(QLatin1String("points")), field + QStringLiteral(".points"),
                    out.points);
}

}  // namespace

QByteArray MotifText(const DrawnMotif& motif) {
  QByteArray out = "[\n";
  for (std::size_t i = 0; i < motif.strokes.size(); ++i) {
    // JSON allows no comma after the last element, so the last stroke gets a bare line break.
    out += "    " + StrokeText(motif.strokes[i]) + (i + 1 < motif.strokes.size() ? ",\n" : "\n");
  }
  return out + "  ]";
}

std::optional<MotifFieldError> ReadMotifField(const QJsonObject& root, DrawnMotif& out) {
  const QJsonValue value = root.value(QLatin1String(kMotifKey));
  if (value.isUndefined()) return std::nullopt;
  const QString field = QString::fromLatin1(kMotifKey);
  const QJsonArray array = value.toArray();
  if (!value.isArray()) return Refused(field, QStringLiteral("expected an array of strokes"));
  // Tested before the resize, so an overlong array is refused by its count with no stroke read.
  if (array.size() > kMaxMotifStrokes) {
    return Refused(
        field, QStringLiteral("%1 strokes, more than %2").arg(array.size()).arg(kMaxMotifStrokes));
  }
  DrawnMotif motif;
  motif.strokes.resize(static_cast<std::size_t>(array.size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    const QString at = QStringLiteral("%1[%2]").arg(field).arg(i);
    if (auto bad = ReadStroke(array[i], at, motif.strokes[static_cast<std::size_t>(i)])) return bad;
  }
  // The limit on each stroke does not bound the sum: nine strokes of 2000 points pass one by one
  // but make 18000. The sum itself stays within 500 × 2000, far inside an int.
  if (const int points = MotifPointCount(motif); points > kMaxMotifPoints) {
    return Refused(
        field, QStringLiteral("%1 points in all, more than %2").arg(points).arg(kMaxMotifPoints));
  }
  // An empty array gets here too and clears the caller's motif, whereas a missing member leaves it
  // alone.
  out = std::move(motif);
  return std::nullopt;
}

}  // namespace velquora
