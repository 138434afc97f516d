// Conversions between Color and Qt's colours, for the pieces that paint with Qt.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "graphics/Color.h"

namespace velquora {

inline QColor ToQColor(Color c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
inline Color ToColor(const QColor& c) {
  return MakeColor(c.red(), c.green(), c.blue());
}

// Exactly "#rrggbb" (hex digits of either case); QColor's other spellings (names,
// "#rgb", alpha) are not colours of a setting.
inline std::optional<Color> ColorFromHex(const QString& text) {
  if (text.size() != 7 || !text.startsWith(u'#')) return std::nullopt;
  const QColor c = QColor::fromString(text);
  if (!c.isValid()) return std::nullopt;
  return ToColor(c);
}
// "#rrggbb" in lower case.
inline QString HexOf(Color c) {
  return ToQColor(c).name(QColor::HexRgb);
}

}  // namespace velquora
