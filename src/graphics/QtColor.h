// Conversions between TColor and Qt's colours, for the pieces that paint with Qt.
#pragma once

#include <QColor>

#include "graphics/Color.h"

namespace velquora {

inline QColor ToQColor(TColor c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
inline TColor ToTColor(const QColor& c) {
  return MakeColor(c.red(), c.green(), c.blue());
}

}  // namespace velquora
